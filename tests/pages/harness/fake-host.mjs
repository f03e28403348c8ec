// A fake host for page tests: it installs into a Playwright page exactly the scripts the real
// host installs (web-message channel, one binding script per host function), in one init script,
// and answers each call message by running the host's resolve or reject script in the page.

import { EXTERNAL_SCRIPT, bindingScript, decodeCallMessage, rejectScript, resolveScript } from './bridge.mjs';
import { storeFunctions, versionedStoreFunctions } from './store-functions.mjs';

const POST_BINDING = '__kvHostPost';

// What the control's runtime gives the page: a web-message channel that delivers texts
// (anything else arrives as an empty text).
const CHANNEL_SCRIPT =
  'window.chrome = window.chrome || {};' +
  ' window.chrome.webview = {postMessage: function(s) { window.' + POST_BINDING + "(typeof s === 'string' ? s : ''); }};";

export function createHost(initialStore = {}, unreadable = {}) {
  return {
    store: new Map(Object.entries(initialStore)),
    unreadable: new Map(Object.entries(unreadable)),
    sharedFolder: '',
    unreachable: false,
    folders: new Map([['', undefined]]),
    calls: [],
    exports: [],
    closed: false,
    invalidMessages: [],
    pageErrors: [],
  };
}

const PARAMETER_TYPES = {
  string: { zero: '', jsonType: 'string', name: 'a text' },
  bool: { zero: false, jsonType: 'boolean', name: 'a bool' },
};

function jsonTypeName(value) {
  return Array.isArray(value) ? 'array' : typeof value;
}

// Decodes one argument into a declared parameter type, with the host's error text;
// JSON null gives the zero value.
function decodeArgument(value, type) {
  const parameter = PARAMETER_TYPES[type];
  if (value === null) return parameter.zero;
  if (jsonTypeName(value) === parameter.jsonType) return value;
  throw new Error(`cannot decode a JSON ${jsonTypeName(value)} into ${parameter.name}`);
}

function decodeArguments(binding, params) {
  if (!binding.params) return params;
  if (params.length !== binding.params.length) throw new Error('function arguments mismatch');
  return params.map((value, j) => decodeArgument(value, binding.params[j]));
}

async function answer(host, bindings, message) {
  const binding = Object.hasOwn(bindings, message.method) ? bindings[message.method] : undefined;
  if (!binding) return resolveScript(String(message.id), 'null');
  try {
    const args = decodeArguments(binding, message.params);
    const result = await binding.run(...args);
    return resolveScript(String(message.id), JSON.stringify(result === undefined ? null : result));
  } catch (error) {
    return rejectScript(String(message.id), String(error?.message ?? error));
  }
}

// Installs the host into a page before it loads. `functions` adds or replaces host functions:
// name → plain function (called with the decoded JSON arguments, no checks), or
// { params: ['string' | 'bool', ...], run } for a typed binding, or null for a host without it.
export async function installHost(page, host, functions = {}) {
  const bindings = { ...storeFunctions(host) };
  Object.assign(bindings, versionedStoreFunctions(bindings));
  for (const [name, fn] of Object.entries(functions)) {
    if (fn === null) delete bindings[name];
    else bindings[name] = typeof fn === 'function' ? { run: fn } : fn;
  }

  // One call at a time, in the order the page made them, like the host's UI thread.
  let queue = Promise.resolve();
  await page.exposeFunction(POST_BINDING, (text) => {
    queue = queue.then(async () => {
      const message = decodeCallMessage(text);
      if (!message) {
        host.invalidMessages.push(text);
        return;
      }
      host.calls.push({ method: message.method, params: message.params });
      const script = await answer(host, bindings, message);
      // A page that has navigated away has no entry for this call: the script fails there, harmlessly.
      await page.evaluate(script).catch(() => {});
    });
  });
  // The host's document-start scripts run in this order; one script here, as each init script
  // costs the browser a round trip per page.
  const scripts = [CHANNEL_SCRIPT, EXTERNAL_SCRIPT, ...Object.keys(bindings).map(bindingScript)];
  await page.addInitScript({ content: scripts.join(';\n') + ';' });
}
