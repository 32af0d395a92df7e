// The kernel module's bytes as Base64, supplied by the bundler when the page is built.
declare module "tallyfern:kernel-wasm" {
  const base64: string;
  export default base64;
}
