// Desktop notifications in the real host: the page's notification object goes
// through the host's facility and reaches the desktop's notification service (a
// private session bus with dunst, watched with dbus-monitor).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { after, before, describe, test } from 'node:test';
import { invoke, launchHost, startDesktop, waitFor } from '../support/host.mjs';

function watchNotify(desktop) {
  const monitor = spawn(
    'dbus-monitor',
    ['--session', "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"],
    { env: desktop.env, stdio: ['ignore', 'pipe', 'ignore'] },
  );
  let text = '';
  monitor.stdout.on('data', (d) => (text += d));
  return { text: () => text, stop: () => monitor.kill() };
}

describe('with a notification service', () => {
  let desktop;
  let host;
  let monitor;
  before(async () => {
    desktop = await startDesktop({ notifications: true });
    monitor = watchNotify(desktop);
    host = await launchHost({ desktop });
  });
  after(async () => {
    monitor?.stop();
    await host?.stop();
    await desktop?.stop();
  });

  test('the facility grants and shows; the notification reaches the service', async () => {
    assert.deepEqual(await invoke(host.page, 'plugin:notification|is_permission_granted'), {
      ok: true,
      value: true,
    });
    assert.deepEqual(await invoke(host.page, 'plugin:notification|request_permission'), {
      ok: true,
      value: 'granted',
    });
    const shown = await invoke(host.page, 'plugin:notification|notify', {
      options: { title: 'Brivan Lounge — #general', body: 'Mira: <b>gg</b> & rematch?' },
    });
    assert.equal(shown.ok, true, shown.error);
    assert.equal(typeof shown.value, 'number');
    const text = await waitFor(() => monitor.text().includes('Brivan Lounge') && monitor.text(), {
      what: 'the Notify call',
    });
    assert.match(text, /string "Brivan Lounge — #general"/);
    assert.match(text, /string "Mira: &lt;b&gt;gg&lt;\/b&gt; &amp; rematch\?"/);
    assert.match(text, /string "desktop-entry"\s+variant\s+string "brivan"/);

    const active = await invoke(host.page, 'plugin:notification|get_active');
    assert.deepEqual(active.value, [
      { id: shown.value, title: 'Brivan Lounge — #general', body: 'Mira: <b>gg</b> & rematch?' },
    ]);
    await invoke(host.page, 'plugin:notification|cancel', { notifications: [shown.value] });
    assert.deepEqual((await invoke(host.page, 'plugin:notification|get_active')).value, []);
  });

  test("the page's own notification object is the host's", async () => {
    const result = await host.page.evaluate(
      () =>
        new Promise((resolve) => {
          const n = new Notification('Mira', { body: 'sent you a friend request' });
          n.onshow = () => resolve({ permission: Notification.permission, shown: true });
          n.onerror = () => resolve({ permission: Notification.permission, shown: false });
        }),
    );
    assert.deepEqual(result, { permission: 'granted', shown: true });
    await waitFor(() => monitor.text().includes('sent you a friend request'), {
      what: 'the second Notify call',
    });
  });

  test('bad arguments are refused before anything is shown', async () => {
    for (const args of [
      {},
      { options: { body: 'no title' } },
      { options: { title: 'T', body: 3 } },
    ]) {
      const answer = await invoke(host.page, 'plugin:notification|notify', args);
      assert.equal(answer.ok, false);
      assert.match(answer.error, /^invalid args `options` for command `notify`/);
    }
  });
});

describe('without a notification service', () => {
  let desktop;
  let host;
  before(async () => {
    desktop = await startDesktop();
    host = await launchHost({
      desktop,
      env: { DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent' },
    });
  });
  after(async () => {
    await host?.stop();
    await desktop?.stop();
  });

  test('permission is denied and showing fails quietly', async () => {
    assert.equal(
      (await invoke(host.page, 'plugin:notification|is_permission_granted')).value,
      false,
    );
    assert.equal((await invoke(host.page, 'plugin:notification|permission_state')).value, 'denied');
    const shown = await invoke(host.page, 'plugin:notification|notify', {
      options: { title: 'T' },
    });
    assert.equal(shown.ok, false);
    const page = await host.page.evaluate(
      () =>
        new Promise((resolve) => {
          const n = new Notification('T');
          n.onerror = () => resolve(Notification.permission);
        }),
    );
    assert.equal(page, 'denied');
  });
});
