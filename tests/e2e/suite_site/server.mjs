// The suite's site for display tests (run by inside.sh): serves a folder over HTTPS on
// 127.0.0.1:443 for every host the certificate names.
//   node server.mjs FOLDER KEY CERTIFICATE LOG READY
// Besides the folder's files: /yonlendir?adres=ADDRESS answers 302 to ADDRESS (a redirect of the
// suite's own), /yavas waits 30 s before it answers, /cerez?ad=NAME&deger=VALUE[&gun=DAYS] sets a
// cookie of this host (a session cookie without DAYS), /cerezler answers the cookies the request
// carried, /ek?ad=NAME answers a file as an attachment named NAME (its content "ek:NAME"),
// /kesik begins an attachment "kesik.pdf" and breaks the connection off, /yavas-ek sends an
// attachment "buyuk.pdf" over 30 s. Each request is appended to LOG as "host path", and READY is
// created once the server listens.
import { appendFileSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:https';
import { extname, join, normalize } from 'node:path';

const [folder, key, certificate, log, ready] = process.argv.slice(2);
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css' };

// Lets a page of another of the suite's hosts read the answer, cookies included.
const allowOrigin = (request) =>
  request.headers.origin ? { 'Access-Control-Allow-Origin': request.headers.origin, 'Access-Control-Allow-Credentials': 'true' } : {};

const server = createServer({ key: readFileSync(key), cert: readFileSync(certificate) }, (request, response) => {
  const url = new URL(request.url, `https://${request.headers.host}`);
  appendFileSync(log, `${url.host} ${url.pathname}${url.search}\n`);
  if (url.pathname === '/yonlendir') {
    response.writeHead(302, { Location: url.searchParams.get('adres') ?? '/' });
    response.end();
    return;
  }
  if (url.pathname === '/cerez') {
    const days = url.searchParams.get('gun');
    const cookie = `${url.searchParams.get('ad')}=${url.searchParams.get('deger')}; Path=/; Secure; HttpOnly` +
      (days ? `; Max-Age=${Number(days) * 86400}` : '');
    response.writeHead(200, { 'Set-Cookie': cookie, 'Content-Type': 'text/plain', ...allowOrigin(request) });
    response.end('tamam');
    return;
  }
  if (url.pathname === '/cerezler') {
    response.writeHead(200, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-store', ...allowOrigin(request) });
    response.end(request.headers.cookie ?? '');
    return;
  }
  if (url.pathname === '/ek') {
    const name = url.searchParams.get('ad') ?? 'ek';
    response.writeHead(200, {
      'Content-Type': 'application/octet-stream',
      'Content-Disposition': `attachment; filename*=UTF-8''${encodeURIComponent(name)}`,
      'Cache-Control': 'no-store',
    });
    response.end(`ek:${name}`);
    return;
  }
  if (url.pathname === '/kesik') {
    response.writeHead(200, {
      'Content-Type': 'application/octet-stream',
      'Content-Disposition': 'attachment; filename="kesik.pdf"',
      'Content-Length': '1000000',
    });
    response.write(Buffer.alloc(4096, 'k'));
    setTimeout(() => response.socket.destroy(), 300);
    return;
  }
  if (url.pathname === '/yavas-ek') {
    response.writeHead(200, {
      'Content-Type': 'application/octet-stream',
      'Content-Disposition': 'attachment; filename="buyuk.pdf"',
      'Content-Length': String(4096 * 300),
    });
    let sent = 0;
    const more = setInterval(() => {
      response.write(Buffer.alloc(4096, 'b'));
      if (++sent === 300) {
        clearInterval(more);
        response.end();
      }
    }, 100);
    response.on('close', () => clearInterval(more));
    return;
  }
  if (url.pathname === '/yavas') {
    setTimeout(() => response.end('yavaş'), 30000);
    return;
  }
  const path = normalize(join(folder, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname)));
  if (!path.startsWith(folder)) {
    response.writeHead(403).end();
    return;
  }
  try {
    const body = readFileSync(path);
    response.writeHead(200, { 'Content-Type': TYPES[extname(path)] ?? 'application/octet-stream', 'Cache-Control': 'no-store' });
    response.end(body);
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('yok');
  }
});
server.listen(443, '127.0.0.1', () => writeFileSync(ready, ''));
