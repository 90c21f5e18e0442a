// Placeholder entry until the page shell lands.
document.getElementById("app")!.textContent = "Quirrel Browser";
