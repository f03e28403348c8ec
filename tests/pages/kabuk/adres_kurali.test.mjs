// The shell script's copy of the host's address rule against the host's own table of cases
// (tests/suite_addresses.json, also read by the host's unit test), as the build inserts it.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import vm from 'node:vm';
import { PAGES, REPO } from '../harness/assemble.mjs';
import { shellScript } from './kabuk-sayfasi.mjs';

const PIECE = join(PAGES, 'parcalar', 'adres_kurali.js');
const table = JSON.parse(readFileSync(join(REPO, 'tests', 'suite_addresses.json'), 'utf8'));

describe("the shell script's address rule", () => {
  const pieceText = readFileSync(PIECE, 'utf8');
  const judgeAddress = vm.runInThisContext(pieceText, { filename: PIECE });

  it('is the piece the build writes into the shell script', () => {
    assert.ok(shellScript().includes('var judgeAddress = ' + pieceText + ';'));
  });

  it('judges every address of the shared table as the host does', () => {
    assert.ok(table.cases.length > 50);
    const wrong = table.cases
      .map(([address, kind, given]) => ({ address, expected: { kind, address: given }, got: judgeAddress(address, table.domain) }))
      .filter((c) => c.got.kind !== c.expected.kind || c.got.address !== c.expected.address);
    assert.deepEqual(wrong, []);
  });

  it('has no addresses of its own without a domain, and reads the domain in any case', () => {
    assert.equal(judgeAddress('https://korvel.com.tr/', '').kind, 'outside');
    assert.equal(judgeAddress('https://lms.korvel.com.tr/', 'KORVEL.com.TR').kind, 'suite');
  });
});
