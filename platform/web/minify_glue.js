// SPDX-License-Identifier: MIT
// Minifies a script of the page's in place once it is written: emscripten's script for a module
// after the link, and the service worker. Names are shortened, and the program's script
// (velt.js, --program) is wrapped in a function of its own, so that none of its globals meet the
// page's or the still module's; the page hands it its Module as window.Module.
//   node minify_glue.js FILE [--program]   (esbuild found through NODE_PATH)
'use strict';
const fs = require('fs');

async function main() {
  const [file, flag] = process.argv.slice(2);
  if (!file || (flag && flag !== '--program')) {
    throw new Error('usage: node minify_glue.js FILE [--program]');
  }
  let code = fs.readFileSync(file, 'utf8');
  if (flag) {
    const start = 'var Module=typeof Module!="undefined"?Module:{};';
    if (!code.startsWith(start)) throw new Error(`${file} does not begin with emscripten's Module`);
    code = `(function(){var Module=window.Module||{};${code.slice(start.length)}\n})();`;
  }
  const esbuild = require('esbuild');
  const result = await esbuild.transform(code, {minify: true, target: 'es2020', legalComments: 'none'});
  fs.writeFileSync(file, result.code);
}

main().catch((error) => {
  console.error(`minify_glue.js: ${error.message}`);
  process.exit(1);
});
