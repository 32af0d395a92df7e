// The version shown to the user; equal to the host's local version.
export const DISPLAY_VERSION = "2.1.0";
