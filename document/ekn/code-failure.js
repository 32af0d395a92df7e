// The code failure of the workspace's checks: the one shared by every subsystem.
export { CodeFailure, fail, isCodeFailure } from "../common/code-failure.js";
