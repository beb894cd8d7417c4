import { describe, expect, test } from 'vitest';
import { createKeyGuard, installDocumentListeners, selectionGuard } from './keyGuard';

function press(isHost: boolean, init: KeyboardEventInit): boolean {
  const event = new KeyboardEvent('keydown', { cancelable: true, ...init });
  createKeyGuard(isHost)(event);
  return event.defaultPrevented;
}

describe('key guard', () => {
  test.each([
    ['Ctrl+P', true, true, { key: 'p', ctrlKey: true }],
    ['Cmd+P', true, true, { key: 'p', metaKey: true }],
    ['F12', false, true, { key: 'F12' }],
    ['Ctrl+Shift+I', false, true, { key: 'I', ctrlKey: true, shiftKey: true }],
    ['Ctrl+Shift+j', false, true, { key: 'j', ctrlKey: true, shiftKey: true }],
    ['Ctrl+U', false, true, { key: 'U', ctrlKey: true }],
    ['Ctrl+F', false, true, { key: 'f', ctrlKey: true }],
    ['Ctrl+Shift+F', false, false, { key: 'f', ctrlKey: true, shiftKey: true }],
    ['Ctrl+I without Shift', false, false, { key: 'i', ctrlKey: true }],
    ['plain p', false, false, { key: 'p' }],
  ])('%s: cancelled in a browser %s, in the host %s', (_name, browser, host, init) => {
    expect(press(false, init)).toBe(browser);
    expect(press(true, init)).toBe(host);
  });

  test('inside the host Ctrl+F still reaches a focused text field', () => {
    const input = document.createElement('input');
    document.body.append(input);
    input.focus();
    expect(press(true, { key: 'f', ctrlKey: true })).toBe(false);
    input.remove();
  });
});

describe('selection and document guards', () => {
  document.body.innerHTML = `
    <p id="plain">text</p><input id="field" /><div contenteditable="true" id="editable">e</div>
    <div class="select-text"><span id="inside">s</span></div><pre><b id="code">c</b></pre>
    <div data-drop-zone><span id="zone">z</span></div>`;
  installDocumentListeners();
  const at = (id: string) => document.getElementById(id) as HTMLElement;

  test.each([
    ['plain', true],
    ['field', false],
    ['editable', false],
    ['inside', false],
    ['code', false],
  ])('selection starting in #%s cancelled: %s', (id, cancelled) => {
    const event = new Event('selectstart', { cancelable: true, bubbles: true });
    Object.defineProperty(event, 'target', { value: at(id).firstChild ?? at(id) });
    selectionGuard(event);
    expect(event.defaultPrevented).toBe(cancelled);
  });

  test.each([
    ['contextmenu', 'plain', true],
    ['contextmenu', 'field', false],
    ['dragover', 'field', true],
    ['drop', 'plain', true],
    ['drop', 'zone', false],
  ])('%s on #%s cancelled: %s', (type, id, cancelled) => {
    const event = new Event(type, { cancelable: true, bubbles: true });
    at(id).dispatchEvent(event);
    expect(event.defaultPrevented).toBe(cancelled);
  });
});
