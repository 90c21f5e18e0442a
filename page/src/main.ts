// The page's entry: its style sheet and the shell that builds and wires everything else.
import "./styles.css";
import { startPage } from "./shell/start";

startPage();
