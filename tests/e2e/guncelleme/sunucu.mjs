// The update test's HTTP server on 127.0.0.1 (run by guncelleme_test.sh in a network namespace
// of its own): serves the files of FOLDER; /yonlendir?adres=ADDRESS answers 302 to ADDRESS.
// Writes the port it listens on to READY once it listens.
//   node sunucu.mjs FOLDER READY
import { readFile, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join, normalize } from 'node:path';

const [folder, ready] = process.argv.slice(2);

const server = createServer((request, response) => {
  const url = new URL(request.url, 'http://127.0.0.1');
  if (url.pathname === '/yonlendir') {
    response.writeHead(302, { Location: url.searchParams.get('adres') ?? '/' });
    response.end();
    return;
  }
  readFile(join(folder, normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '')), (error, body) => {
    if (error) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': 'application/octet-stream' });
    response.end(body);
  });
});
server.listen(0, '127.0.0.1', () => writeFileSync(ready, String(server.address().port)));
