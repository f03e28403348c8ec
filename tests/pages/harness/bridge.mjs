// The page side of the host's call-message protocol, written as the host writes it:
// the document-start script that gives every document `window.external.invoke`,
// one binding script per host function, and the scripts that settle a call's promise.

// What the Windows control's document-start script does; `chrome.webview.postMessage`
// is supplied by the fake host before it (see fake-host.mjs).
export const EXTERNAL_SCRIPT = 'window.external={invoke:s=>window.chrome.webview.postMessage(s)}';

export function bindingScript(name) {
  return '(function() { var name = ' + JSON.stringify(name) + ';' +
    ' var RPC = window._rpc = (window._rpc || {nextSeq: 1});' +
    ' window[name] = function() {' +
    ' var seq = RPC.nextSeq++;' +
    ' var promise = new Promise(function(resolve, reject) {' +
    ' RPC[seq] = {resolve: resolve, reject: reject};' +
    ' });' +
    ' window.external.invoke(JSON.stringify({id: seq, method: name, params: Array.prototype.slice.call(arguments)}));' +
    ' return promise;' +
    ' };' +
    ' })()';
}

export function resolveScript(idText, jsonText) {
  return 'window._rpc[' + idText + '].resolve(' + jsonText + '); window._rpc[' + idText + '] = undefined';
}

export function rejectScript(idText, errorText) {
  return 'window._rpc[' + idText + '].reject(' + JSON.stringify(errorText) + '); window._rpc[' + idText + '] = undefined';
}

// Decodes a call message as the host does; null when the text is not one
// (not JSON, not an object, an id that is not a whole number, a method that is not a text,
// params that are not an array).
export function decodeCallMessage(text) {
  let message;
  try {
    message = JSON.parse(text);
  } catch {
    return null;
  }
  if (message === null || typeof message !== 'object' || Array.isArray(message)) return null;
  // a missing key, or null, leaves its field empty
  const { id = 0, method = '', params = [] } = Object.fromEntries(Object.entries(message).filter(([, v]) => v !== null));
  if (!Number.isSafeInteger(id) || typeof method !== 'string' || !Array.isArray(params)) return null;
  return { id, method, params };
}
