// A throw-away home folder for one run of the program under test, with its XDG folders.
import { mkdirSync, mkdtempSync, readFileSync, realpathSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

// Folders still to remove when this test process ends, even when it is stopped half way.
const leftovers = new Set();
process.on("exit", () => {
  for (const root of leftovers) rmSync(root, { recursive: true, force: true });
});

/**
 * `root/home` is HOME, with Desktop, Documents and Downloads named in its user-dirs.dirs, and
 * the XDG data, cache, config and runtime folders inside it. Paths are canonical (no links), so
 * they compare equal to what the program resolves.
 */
export class TempHome {
  /** `files` maps paths relative to HOME to their contents (text or bytes). */
  static create({ files = {}, prefix = "quirrel-e2e-" } = {}) {
    const root = realpathSync(mkdtempSync(join(tmpdir(), prefix)));
    leftovers.add(root);
    const home = new TempHome(root);
    for (const folder of ["Desktop", "Documents", "Downloads", ".config", ".local/share", ".cache", ".runtime"]) {
      mkdirSync(home.path(folder), { recursive: true, mode: 0o700 });
    }
    home.write(
      ".config/user-dirs.dirs",
      ['XDG_DESKTOP_DIR="$HOME/Desktop"', 'XDG_DOCUMENTS_DIR="$HOME/Documents"', 'XDG_DOWNLOAD_DIR="$HOME/Downloads"', ""].join("\n"),
    );
    for (const [relative, content] of Object.entries(files)) home.write(relative, content);
    return home;
  }

  constructor(root) {
    this.root = root;
    this.home = join(root, "home");
  }

  /** The absolute path of `relative` under HOME. */
  path(relative = "") {
    return join(this.home, relative);
  }

  write(relative, content) {
    const path = this.path(relative);
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, content);
    return path;
  }

  read(relative, encoding = "utf8") {
    return readFileSync(this.path(relative), encoding);
  }

  exists(relative) {
    return existsSync(this.path(relative));
  }

  /** The variables that point the program at this home. */
  get env() {
    return {
      HOME: this.home,
      XDG_CONFIG_HOME: this.path(".config"),
      XDG_DATA_HOME: this.path(".local/share"),
      XDG_CACHE_HOME: this.path(".cache"),
      XDG_RUNTIME_DIR: this.path(".runtime"),
    };
  }

  remove() {
    rmSync(this.root, { recursive: true, force: true });
    leftovers.delete(this.root);
  }
}

/**
 * A folder outside HOME and outside every other folder the program may serve; it is removed
 * when the test process ends.
 */
export function outsideFolder(prefix = "quirrel-outside-") {
  const folder = realpathSync(mkdtempSync(join(tmpdir(), prefix)));
  leftovers.add(folder);
  return folder;
}

/**
 * The environment for the program under test: this process's, minus anything that would send
 * it elsewhere (Wayland, a session bus, accessibility), plus `home`'s folders and `extra`.
 */
export function programEnv(home, extra = {}) {
  const env = { ...process.env };
  for (const name of ["WAYLAND_DISPLAY", "QUIRREL_AUTOMATION"]) {
    delete env[name];
  }
  // With no session bus address at all, GLib would autolaunch a session bus (and with it an
  // accessibility bus) that detaches and outlives the test; an address where nothing listens
  // keeps the program bus-less, as on a machine without a desktop session.
  const bus = `unix:path=${home ? home.root : "/nonexistent"}/no-session-bus`;
  return { ...env, DBUS_SESSION_BUS_ADDRESS: bus, NO_AT_BRIDGE: "1", GTK_USE_PORTAL: "0", ...(home ? home.env : {}), ...extra };
}
