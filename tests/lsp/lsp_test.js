// Talks to `tintlore-cli lsp` through the protocol's reference client (vscode-languageserver-protocol
// over vscode-jsonrpc), as an editor does. Usage: node lsp_test.js SERVER FORM [TRANSCRIPT]
// SERVER is the tintlore-cli executable, FORM a Lazarus form with a contrast failure; TRANSCRIPT, if
// given, receives the messages of the main session.
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const lsp = require('vscode-languageserver-protocol/node');

const [server, formPath, transcriptPath] = process.argv.slice(2);
if (!server || !formPath) {
    console.error('usage: node lsp_test.js SERVER FORM [TRANSCRIPT]');
    process.exit(2);
}

// A server process and a client connection to it.
function start(transcript) {
    const child = spawn(server, ['lsp'], { stdio: ['pipe', 'pipe', 'inherit'] });
    const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
    const connection = lsp.createProtocolConnection(
        new lsp.StreamMessageReader(child.stdout),
        new lsp.StreamMessageWriter(child.stdin),
        { error: () => {}, warn: () => {}, info: () => {}, log: () => {} });
    if (transcript) {
        connection.trace(lsp.Trace.Verbose, { log: (message, data) => transcript.push(message + (data ? '\n' + data : '')) });
    }
    const diagnostics = [];
    let waiting = null;
    connection.onNotification(lsp.PublishDiagnosticsNotification.type, (params) => {
        diagnostics.push(params);
        if (waiting) waiting();
    });
    connection.listen();
    // The next diagnostics for `uri` from now on.
    const nextDiagnostics = (uri) => {
        const seen = diagnostics.length;
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => reject(new Error('no diagnostics for ' + uri)), 10000);
            waiting = () => {
                const found = diagnostics.slice(seen).find((d) => d.uri === uri);
                if (found) {
                    clearTimeout(timer);
                    waiting = null;
                    resolve(found);
                }
            };
        });
    };
    return { child, connection, exited, nextDiagnostics };
}

async function initialize(connection, encodings) {
    const capabilities = encodings ? { general: { positionEncodings: encodings } } : {};
    return connection.sendRequest(lsp.InitializeRequest.type, {
        processId: process.pid, rootUri: null, capabilities, workspaceFolders: null,
    });
}

function open(connection, uri, text, languageId = 'pascal') {
    connection.sendNotification(lsp.DidOpenTextDocumentNotification.type, {
        textDocument: { uri, languageId, version: 1, text },
    });
}

const byte = (channel) => Math.round(channel * 255);
const rgba = (c) => [byte(c.red), byte(c.green), byte(c.blue), byte(c.alpha)];
const colour = (r, g, b, a = 255) => ({ red: r / 255, green: g / 255, blue: b / 255, alpha: a / 255 });
const lines = (text) => text.split(/\r\n|\r|\n/);

async function expectError(promise, code) {
    await assert.rejects(promise, (e) => {
        assert.equal(e.code, code, e.message);
        return true;
    });
}

const checks = [];
function check(name, body) { checks.push({ name, body }); }

check('a Lazarus form: colours, picking, hover, warnings that follow the text', async () => {
    const transcript = transcriptPath ? [] : null;
    const { connection, exited, nextDiagnostics } = start(transcript);
    const init = await initialize(connection);
    assert.equal(init.capabilities.positionEncoding, 'utf-16');
    assert.equal(init.capabilities.colorProvider, true);
    assert.equal(init.capabilities.hoverProvider, true);
    assert.equal(init.capabilities.textDocumentSync.change, lsp.TextDocumentSyncKind.Incremental);
    connection.sendNotification(lsp.InitializedNotification.type, {});

    const text = fs.readFileSync(formPath, 'utf8');
    const formLines = lines(text);
    const uri = pathToFileURL(path.resolve(formPath)).href;
    const first = nextDiagnostics(uri);
    open(connection, uri, text, 'lfm');

    // The audit's failure: LabelDisable's clHighlight text on the toolbar's clBtnFace.
    let published = await first;
    assert.equal(published.diagnostics.length, 1);
    const warning = published.diagnostics[0];
    const labelLine = formLines.findIndex((l) => l.includes('object LabelDisable: TLabel'));
    assert.equal(warning.severity, lsp.DiagnosticSeverity.Warning);
    assert.equal(warning.range.start.line, labelLine);
    assert.equal(warning.range.start.character, formLines[labelLine].indexOf('object'));
    assert.match(warning.message, /LabelDisable.*clHighlight.*clBtnFace.*3\.95:1, below 4\.50:1/);

    // Its colours: system colours as the light theme shows them.
    const colours = await connection.sendRequest(lsp.DocumentColorRequest.type, { textDocument: { uri } });
    const found = colours.map((c) => ({ line: c.range.start.line, text: formLines[c.range.start.line].slice(c.range.start.character, c.range.end.character), rgba: rgba(c.color) }));
    assert.deepEqual(found, [
        { line: formLines.findIndex((l) => l.includes('Color = clBtnFace')), text: 'clBtnFace', rgba: [0xF0, 0xF0, 0xF0, 255] },
        { line: formLines.findIndex((l) => l.includes('Font.Color = clHighlight')), text: 'clHighlight', rgba: [0x00, 0x78, 0xD7, 255] },
    ]);

    // Picking pure red for clBtnFace: the VCL names first, then the TColor number.
    const btnFace = colours[0].range;
    const presentations = await connection.sendRequest(lsp.ColorPresentationRequest.type, { textDocument: { uri }, color: colour(255, 0, 0), range: btnFace });
    assert.deepEqual(presentations.map((p) => p.label), ['clRed', 'clWebRed', '$000000FF']);
    assert.deepEqual(presentations[0].textEdit, { range: btnFace, newText: 'clRed' });

    // Hover on clHighlight: what it is, its notations, the nearest names.
    const highlight = colours[1].range;
    const hover = await connection.sendRequest(lsp.HoverRequest.type, { textDocument: { uri }, position: { line: highlight.start.line, character: highlight.start.character + 3 } });
    assert.deepEqual(hover.range, highlight);
    assert.match(hover.contents.value, /system colour clHighlight `\$FF00000D`, in Windows' default light theme #0078D7/);
    assert.match(hover.contents.value, /TColor `\$00D77800`, decimal `14120960`/);
    assert.match(hover.contents.value, /FMX `\$FF0078D7`, in a form `xFF0078D7`/);
    assert.match(hover.contents.value, /Nearest \(CIEDE2000\):\n- `[^`]+` \(catalogue \d\), ΔE00 \d+\.\d\d/);

    // The warning goes when the label's text turns dark, incrementally edited, and comes back.
    const edit = (replacement, version) => connection.sendNotification(lsp.DidChangeTextDocumentNotification.type, {
        textDocument: { uri, version },
        contentChanges: [{ range: highlight, text: replacement }],
    });
    let next = nextDiagnostics(uri);
    edit('clWindowText', 2);
    published = await next;
    assert.deepEqual(published.diagnostics, []);
    const darker = { start: highlight.start, end: { line: highlight.start.line, character: highlight.start.character + 'clWindowText'.length } };
    next = nextDiagnostics(uri);
    connection.sendNotification(lsp.DidChangeTextDocumentNotification.type, {
        textDocument: { uri, version: 3 }, contentChanges: [{ range: darker, text: 'clHighlight' }],
    });
    published = await next;
    assert.equal(published.diagnostics.length, 1);
    assert.equal(published.diagnostics[0].range.start.line, labelLine);

    // A whole-text change that breaks the form: no warning while it does not parse.
    next = nextDiagnostics(uri);
    connection.sendNotification(lsp.DidChangeTextDocumentNotification.type, {
        textDocument: { uri, version: 4 }, contentChanges: [{ text: text.replace(/\nend\s*$/, '\n') }],
    });
    assert.deepEqual((await next).diagnostics, []);

    await connection.sendRequest(lsp.ShutdownRequest.type);
    connection.sendNotification(lsp.ExitNotification.type);
    assert.equal(await exited, 0);
    connection.dispose();
    if (transcript) fs.writeFileSync(transcriptPath, transcript.join('\n\n') + '\n');
});

check('a picked colour comes back in the notation that was there', async () => {
    const { connection, exited } = start();
    await initialize(connection);
    const cases = [
        // file, text, the colour's text, picked, the first presentation, and any more
        ['unit.pas', 'Panel.Color := $00F2E4D5;', '$00F2E4D5', colour(0x12, 0x34, 0x56), ['$00563412']],
        ['unit.pas', 'Panel.Color := $f2e4d5;', '$f2e4d5', colour(0x12, 0x34, 0x56), ['$563412']],
        ['unit.pas', 'Panel.Color := TColor($00F2E4D5);', 'TColor($00F2E4D5)', colour(0, 0, 0x80), ['TColor($00800000)', 'clNavy']],
        ['main.dfm', 'object F: TForm\n  Color = 15918293\nend\n', '15918293', colour(0x12, 0x34, 0x56), ['5649426']],
        ['main.fmx', 'object F: TForm\n  Fill.Color = xFFFF6340\nend\n', 'xFFFF6340', colour(0, 0x80, 0, 0x80), ['x80008000']],
        ['main.fmx', 'object F: TForm\n  Fill.Color = xFFFF6340\nend\n', 'xFFFF6340', colour(0xFF, 0, 0), ['xFFFF0000', 'claRed']],
        ['fmx.pas', 'uses FMX.Graphics;\nconst C = TAlphaColors.Red;', 'TAlphaColors.Red', colour(0, 0, 0xFF), ['TAlphaColors.Blue', 'claBlue', '$FF0000FF']],
        ['fmx.pas', 'uses FMX.Graphics;\nX.Color := $FF102030;', '$FF102030', colour(0x40, 0x50, 0x60, 0x33), ['$33405060']],
        ['unit.pas', 'C := TColors.Red;', 'TColors.Red', colour(0, 0, 0x80), ['TColors.Navy', '$00800000']],
        ['unit.pas', 'C := clBtnFace;', 'clBtnFace', colour(0x11, 0x22, 0x33), ['$00332211']],
    ];
    let n = 0;
    for (const [file, text, written, picked, expected] of cases) {
        const uri = `file:///project/${++n}/${file}`;
        open(connection, uri, text);
        const colours = await connection.sendRequest(lsp.DocumentColorRequest.type, { textDocument: { uri } });
        const at = colours.find((c) => lines(text)[c.range.start.line].slice(c.range.start.character, c.range.end.character) === written);
        assert.ok(at, `${written} found in ${file}`);
        const presentations = await connection.sendRequest(lsp.ColorPresentationRequest.type, { textDocument: { uri }, color: picked, range: at.range });
        const labels = presentations.map((p) => p.label);
        assert.deepEqual(labels.slice(0, expected.length), expected, `${written} in ${file}: ${labels}`);
        assert.equal(presentations[0].textEdit.newText, expected[0]);
        assert.deepEqual(presentations[0].textEdit.range, at.range);
    }
    await connection.sendRequest(lsp.ShutdownRequest.type);
    connection.sendNotification(lsp.ExitNotification.type);
    assert.equal(await exited, 0);
    connection.dispose();
});

check('true colours: TColor byte order, FMX alpha, positions in UTF-16 or UTF-8', async () => {
    const text = "{ 😀 é } Color := $00F2E4D5; D := TAlphaColor($80FF6340);\n// clRed\nE := 'clRed';";
    for (const [encodings, expected] of [[undefined, 'utf-16'], [['utf-8', 'utf-16'], 'utf-8']]) {
        const { connection, exited } = start();
        const init = await initialize(connection, encodings);
        assert.equal(init.capabilities.positionEncoding, expected);
        open(connection, 'file:///p/u.pas', text);
        const colours = await connection.sendRequest(lsp.DocumentColorRequest.type, { textDocument: { uri: 'file:///p/u.pas' } });
        // The emoji is two UTF-16 code units or four bytes, é one unit or two bytes.
        const at = (s) => {
            const prefix = text.slice(0, text.indexOf(s));
            const start = expected === 'utf-8' ? Buffer.byteLength(prefix) : prefix.length;
            return [start, start + s.length];
        };
        assert.deepEqual(colours.map((c) => [c.range.start.line, c.range.start.character, c.range.end.character, ...rgba(c.color)]), [
            [0, ...at('$00F2E4D5'), 0xD5, 0xE4, 0xF2, 255],
            [0, ...at('TAlphaColor($80FF6340)'), 0xFF, 0x63, 0x40, 0x80],
        ]);
        await connection.sendRequest(lsp.ShutdownRequest.type);
        connection.sendNotification(lsp.ExitNotification.type);
        assert.equal(await exited, 0);
        connection.dispose();
    }
});

check('bad input: errors or empty answers, and the server goes on', async () => {
    const { child, connection, exited } = start();
    // Before initialize every request is refused.
    await expectError(connection.sendRequest(lsp.DocumentColorRequest.type, { textDocument: { uri: 'file:///a.pas' } }), -32002);
    await initialize(connection);
    // Broken frames and broken JSON, written straight to the server's input.
    child.stdin.write('Content-Length: 5\r\n\r\n{bad}');
    child.stdin.write('Content-Length: nine\r\n\r\n');
    child.stdin.write('Content-Length: 2\r\n\r\n[]');
    child.stdin.write('Content-Length: 40\r\n\r\n{"jsonrpc":"2.0","id":{},"method":"x"}  ');
    await expectError(connection.sendRequest('tintlore/nothing', {}), -32601);
    await expectError(connection.sendRequest(lsp.HoverRequest.type, { textDocument: { uri: 'file:///a.pas' }, position: { line: -1, character: 0 } }), -32602);
    await expectError(connection.sendRequest(lsp.ColorPresentationRequest.type, { textDocument: { uri: 'file:///a.pas' }, color: { red: 2 } }), -32602);
    open(connection, 'file:///a.pas', 'C := clRed;');
    // Out of range: the end of the line or of the text.
    assert.equal(await connection.sendRequest(lsp.HoverRequest.type, { textDocument: { uri: 'file:///a.pas' }, position: { line: 0, character: 900 } }), null);
    const far = await connection.sendRequest(lsp.HoverRequest.type, { textDocument: { uri: 'file:///a.pas' }, position: { line: 0, character: 10 } });
    assert.match(far.contents.value, /clRed/);
    open(connection, 'file:///b.pas', 'C := clRed');
    assert.equal(await connection.sendRequest(lsp.HoverRequest.type, { textDocument: { uri: 'file:///b.pas' }, position: { line: 70, character: 0 } }), null);
    // Not Pascal, and not open.
    open(connection, 'file:///notes.txt', 'C := clRed;', 'plaintext');
    assert.deepEqual(await connection.sendRequest(lsp.DocumentColorRequest.type, { textDocument: { uri: 'file:///notes.txt' } }), []);
    assert.deepEqual(await connection.sendRequest(lsp.DocumentColorRequest.type, { textDocument: { uri: 'file:///closed.pas' } }), []);
    open(connection, 'file:///binary.pas', '\u0000\u0001TPF0\uffff'.repeat(1000));
    assert.deepEqual(await connection.sendRequest(lsp.DocumentColorRequest.type, { textDocument: { uri: 'file:///binary.pas' } }), []);
    // An edit past the end is clamped to it.
    connection.sendNotification(lsp.DidChangeTextDocumentNotification.type, {
        textDocument: { uri: 'file:///a.pas', version: 2 },
        contentChanges: [{ range: { start: { line: 9, character: 0 }, end: { line: 9, character: 4 } }, text: ' D := clBlue;' }],
    });
    const after = await connection.sendRequest(lsp.DocumentColorRequest.type, { textDocument: { uri: 'file:///a.pas' } });
    assert.deepEqual(after.map((c) => c.range.start.character), [5, 17]);
    await connection.sendRequest(lsp.ShutdownRequest.type);
    await expectError(connection.sendRequest(lsp.HoverRequest.type, { textDocument: { uri: 'file:///a.pas' }, position: { line: 0, character: 0 } }), -32600);
    connection.sendNotification(lsp.ExitNotification.type);
    assert.equal(await exited, 0);
    connection.dispose();
});

check('cancelled requests are answered as cancelled; exit without shutdown is status 1', async () => {
    const { connection, exited } = start();
    await initialize(connection);
    const line = 'Panel1.Color := $00F2E4D5; Label1.Font.Color := clBtnFace; { TAlphaColors.Red }\n';
    open(connection, 'file:///big.pas', line.repeat(Math.ceil(5e6 / line.length)));
    // While the first is answered the others wait, and their cancels arrive.
    const sources = Array.from({ length: 8 }, () => new lsp.CancellationTokenSource());
    const requests = sources.map((s) => connection.sendRequest(lsp.DocumentColorRequest.type, { textDocument: { uri: 'file:///big.pas' } }, s.token));
    sources.slice(1).forEach((s) => s.cancel());
    const outcomes = await Promise.allSettled(requests);
    assert.equal(outcomes[0].status, 'fulfilled');
    assert.equal(outcomes[0].value.length, 2 * Math.ceil(5e6 / line.length));
    const cancelled = outcomes.filter((o) => o.status === 'rejected');
    assert.ok(cancelled.length >= 1, 'some request cancelled');
    cancelled.forEach((o) => assert.equal(o.reason.code, lsp.LSPErrorCodes.RequestCancelled));
    connection.sendNotification(lsp.ExitNotification.type);
    assert.equal(await exited, 1);
    connection.dispose();
});

(async () => {
    let failed = 0;
    for (const { name, body } of checks) {
        try {
            await body();
            console.log(`ok - ${name}`);
        } catch (e) {
            failed++;
            console.log(`not ok - ${name}\n${e.stack}`);
        }
    }
    process.exit(failed ? 1 : 0);
})();
