// Files dropped on the window reach the page through here. WebKitGTK hands pages no File
// objects from a drop, so the shell takes the native drop itself and calls these functions in
// its own script world (top frame only): they fire ordinary drag events at the element under
// the pointer, and the drop's DataTransfer holds the first dropped file, fetched from the URL
// under which the shell offers it once. The page never learns where the file lies.
(() => {
  if (location.origin !== "app://localhost") {
    return;
  }
  let current = null;

  function elementAt(x, y) {
    return document.elementFromPoint(x, y) ?? document.documentElement;
  }

  // True when a listener cancelled the event, which for dragover means "a drop is welcome".
  function fire(type, target, x, y, dataTransfer, relatedTarget = null) {
    const event = new DragEvent(type, {
      bubbles: true,
      cancelable: type !== "dragleave",
      composed: true,
      clientX: x,
      clientY: y,
      dataTransfer,
      relatedTarget,
    });
    return !target.dispatchEvent(event);
  }

  function over(x, y) {
    const target = elementAt(x, y);
    if (target !== current) {
      fire("dragenter", target, x, y, new DataTransfer(), current);
      if (current !== null && current.isConnected) {
        fire("dragleave", current, x, y, new DataTransfer(), target);
      }
      current = target;
    }
    return fire("dragover", target, x, y, new DataTransfer());
  }

  function leave() {
    if (current !== null && current.isConnected) {
      fire("dragleave", current, 0, 0, new DataTransfer());
    }
    current = null;
  }

  async function fetchFile(url, name) {
    try {
      const response = await fetch(url);
      if (!response.ok) {
        return null;
      }
      const blob = await response.blob();
      return new File([blob], name, { type: blob.type });
    } catch {
      return null;
    }
  }

  // A drop happens only where the page welcomes it, as in any browser; otherwise the drag
  // just leaves. A file that cannot be read gives a drop without files.
  async function drop(x, y, url, name) {
    if (!over(x, y)) {
      leave();
      return false;
    }
    const dataTransfer = new DataTransfer();
    const file = await fetchFile(url, name);
    if (file !== null) {
      dataTransfer.items.add(file);
    }
    const target = current !== null && current.isConnected ? current : elementAt(x, y);
    current = null;
    fire("drop", target, x, y, dataTransfer);
    return true;
  }

  globalThis.quirrelFileDrop = { over, leave, drop };
})();
