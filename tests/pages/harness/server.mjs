// One local HTTP server per test process, on 127.0.0.1, serving assembled pages from memory.

import { createServer } from 'node:http';

const documents = new Map();
let serverStarted = null;
let counter = 0;

function start() {
  const server = createServer((request, response) => {
    const body = documents.get(new URL(request.url, 'http://127.0.0.1').pathname);
    if (body === undefined) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'cache-control': 'no-store' });
    response.end(body);
  });
  return new Promise((resolvePromise) => {
    server.listen(0, '127.0.0.1', () => {
      server.unref();
      resolvePromise(`http://127.0.0.1:${server.address().port}`);
    });
  });
}

export async function serverOrigin() {
  serverStarted ??= start();
  return serverStarted;
}

// Serves `html` under a fresh path and gives its full address.
export async function serve(html, fileName) {
  const origin = await serverOrigin();
  const path = `/${++counter}/${fileName}`;
  documents.set(path, html);
  return origin + path;
}
