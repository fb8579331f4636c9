// SPDX-License-Identifier: MIT
// The page's script type-checked by TypeScript (checkJs, strict) from its start-up module on, and
// screen reader mode's (a11y.js, fetched when it is wanted), with page.h's numbers as the build
// gives them (platform/web/bundle.js).
//   node types.js SOURCE_DIR   (typescript found through NODE_PATH; exit code 77 without it)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');

const sourceDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..'));
let tsc;
try {
  tsc = require.resolve('typescript/bin/tsc');
} catch (error) {
  console.error('type check skipped: typescript is missing; \'make web-test-deps\' installs it');
  process.exit(77);
}
const {pageNumbers} = require(path.join(sourceDir, 'platform', 'web', 'bundle.js'));
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velt-types-'));
try {
  const web = path.join(sourceDir, 'platform', 'web');
  fs.writeFileSync(path.join(dir, 'page_h.js'),
                   pageNumbers(fs.readFileSync(path.join(web, 'page.h'), 'utf8')));
  fs.writeFileSync(path.join(dir, 'tsconfig.json'), JSON.stringify({
    extends: path.join(web, 'page', 'tsconfig.json'),
    compilerOptions: {paths: {'page.h': [path.join(dir, 'page_h.js')]}},
  }));
  const run = spawnSync(process.execPath, [tsc, '-p', dir, '--pretty', 'false'],
                        {stdio: 'inherit'});
  process.exitCode = run.status === 0 ? 0 : 1;
} finally {
  fs.rmSync(dir, {recursive: true, force: true});
}
