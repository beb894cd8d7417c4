// The settings dialog, opened from the bottom bar of a signed-in page.

/** Opens the dialog on its first tab, or on `tab` when given, and answers the dialog. */
export async function openSettings(page, tab) {
  await page.locator('.bottom-bar').getByRole('button', { name: 'Settings', exact: true }).click();
  const dialog = page.getByRole('dialog', { name: 'Settings' });
  await dialog.getByRole('heading', { level: 2, name: 'My Account' }).waitFor();
  if (tab) {
    await dialog.getByRole('navigation').getByRole('button', { name: tab, exact: true }).click();
    await dialog.getByRole('heading', { level: 2, name: tab }).waitFor();
  }
  return dialog;
}
