// The host functions of a local program window, in memory: the data store (where a document can
// be made unreadable, name → reason, as a file without read permission is for the host), the
// export, the version and closing. Each entry names its parameter types so that the fake host can
// check and decode arguments the way the real host's typed bindings do.

import { createHash } from 'node:crypto';

export const STORE_NAME = /^[a-z0-9-]{1,40}$/;
export const LARGEST_DOCUMENT = 41943040;
export const EXPORT_FOLDER = 'C:\\Users\\kullanici\\Documents\\KORVEL';
export const DATA_FOLDER = 'C:\\Users\\kullanici\\AppData\\Local\\KORVEL\\Veri';

// The host's error for the product list while its shared folder cannot be reached.
export function unreachableText(folder) {
  return 'Ortak veri klasörüne ulaşılamıyor: ' + folder;
}

// The documents kept in the shared folder when one is set.
const IN_SHARED_FOLDER = new Set(['urunler']);

function checkReachable(host, name) {
  if (host.unreachable && host.sharedFolder && IN_SHARED_FOLDER.has(name)) throw new Error(unreachableText(host.sharedFolder));
}

// The host's error for a document that exists but cannot be read, word for word.
export function unreadableText(name, reason) {
  return 'Belge okunamadı: ' + DATA_FOLDER + '\\' + name + '.json (' + reason + ')';
}

const FORBIDDEN_IN_FILE_NAME = /[\\/:*?"<>|]/;
// Names Windows reads as a device, with any extension and in any letter case.
const WINDOWS_DEVICE = /^(con|prn|aux|nul|com[1-9]|lpt[1-9]) *(\.|$)/i;

// The last path element of a requested export name, or null when nothing may be written: a name
// ending in a dot or a space, a device name, a forbidden character (a drive prefix such as
// "C:name" keeps its colon and is refused).
export function exportFileName(requested) {
  let name = requested.trim();
  name = name.slice(Math.max(name.lastIndexOf('\\'), name.lastIndexOf('/')) + 1);
  if (name === '' || /[. ]$/.test(name) || WINDOWS_DEVICE.test(name) || FORBIDDEN_IN_FILE_NAME.test(name)) return null;
  return name;
}

export function storeFunctions(host) {
  return {
    kvVeri: {
      params: ['string'],
      run: (name) => {
        checkReachable(host, name);
        if (host.unreadable.has(name)) throw new Error(unreadableText(name, host.unreadable.get(name)));
        return (STORE_NAME.test(name) && host.store.get(name)) || '';
      },
    },
    kvVeriYaz: {
      params: ['string', 'string'],
      run: (name, text) => {
        if (!STORE_NAME.test(name) || Buffer.byteLength(text, 'utf8') > LARGEST_DOCUMENT) return false;
        checkReachable(host, name);
        // like the host, never over a document that cannot be read
        if (host.unreadable.has(name)) return false;
        host.store.set(name, text);
        return true;
      },
    },
    kvDisaKaydet: {
      params: ['string', 'string'],
      run: (requested, content) => {
        const name = exportFileName(requested);
        if (name === null) return '';
        host.exports.push({ name, content });
        return EXPORT_FOLDER + '\\' + name;
      },
    },
    kvSurum: { params: [], run: () => '1.1.0' },
    // The shared data folder: host.folders maps each folder that exists to the product list it
    // holds (undefined: none; the key '' is this machine's data folder), host.sharedFolder is the
    // one set ('' for none); the store holds the list of the folder in use.
    kvOrtakKlasor: { params: [], run: () => host.sharedFolder },
    kvOrtakKlasorDene: {
      params: ['string'],
      run: (path) => {
        const folder = path.trim();
        if (!host.folders.has(folder)) throw new Error('Klasör bulunamadı: ' + folder);
        return { listeVar: host.folders.get(folder) !== undefined };
      },
    },
    kvOrtakKlasorAyarla: {
      params: ['string', 'bool'],
      run: (path, copy) => {
        const folder = path.trim();
        if (folder && !host.folders.has(folder)) throw new Error('Klasör bulunamadı: ' + folder);
        host.folders.set(host.sharedFolder, host.store.get('urunler'));
        if (copy && host.folders.get(folder) === undefined) host.folders.set(folder, host.store.get('urunler'));
        const list = host.folders.get(folder);
        if (list === undefined) host.store.delete('urunler');
        else host.store.set('urunler', list);
        host.sharedFolder = folder;
        return true;
      },
    },
    kvKapat: {
      params: [],
      run: () => {
        host.closed = true;
      },
    },
  };
}

// The version of a document's text, as the host gives it: another text gives another version,
// no document (or an empty one) "".
export function versionOf(text) {
  return text ? createHash('sha1').update(text).digest('hex') : '';
}

// The store's versioned functions, made of the plain ones in `bindings` (which a test may have
// replaced, so that a read or write that fails there fails here too): reading with the version, the
// version alone, and a write refused, with the document as it is, when its base is no longer the
// document.
export function versionedStoreFunctions(bindings) {
  const read = async (name) => String(await bindings.kvVeri.run(name));
  return {
    kvVeriSurumlu: {
      params: ['string'],
      run: async (name) => {
        const metin = await read(name);
        return { metin, surum: versionOf(metin) };
      },
    },
    kvVeriSurumu: { params: ['string'], run: async (name) => versionOf(await read(name)) },
    kvVeriKosullu: {
      params: ['string', 'string', 'string'],
      run: async (name, text, base) => {
        const now = await read(name);
        if (versionOf(now) !== base) return { yazildi: false, metin: now, surum: versionOf(now) };
        if (!(await bindings.kvVeriYaz.run(name, text))) throw new Error('Belge yazılamadı: ' + name);
        return { yazildi: true, surum: versionOf(text) };
      },
    },
  };
}

// The texts written under a name (by either write function), oldest first.
export function writesOf(host, name) {
  return host.calls
    .filter((c) => (c.method === 'kvVeriYaz' || c.method === 'kvVeriKosullu') && c.params[0] === name)
    .map((c) => c.params[1]);
}
