<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AboutBox</name>
    <message>
        <source>About</source>
        <translation>About Trinketeer</translation>
    </message>
</context>
<context>
    <name>AccessoryChecks</name>
    <message>
        <source>%1 が空です。ユニットの種類 %2 には欠かせないキーで、ないとゲームはこのアクセサリを正しく読めません。値を入れてください。</source>
        <translation>%1 is empty. The unit kind %2 needs this key; without it the game cannot read the accessory correctly. Enter a value.</translation>
    </message>
    <message>
        <source>%1 の「%2」は %3 の形ではありません。ゲームはこの定義を読めません。形を直してください。</source>
        <translation>%1 “%2” is not a %3. The game cannot read this definition. Correct its form.</translation>
    </message>
    <message>
        <source>%1 はユニットの種類 %2 にはないキーのため、書き出されません。種類を確かめるか、値を消してください。</source>
        <translation>%1 is no key of the unit kind %2, so it is not written. Check the kind, or clear the value.</translation>
    </message>
    <message>
        <source>ユニット名「%1」が %2 と %3 の両方にあります。ユニット名が重なると、ゲームは MOD 全体を読み込めません。トークンか種類を変えてください。</source>
        <translation>The unit name “%1” is made by both %2 and %3. With a unit name twice the game cannot load the whole mod. Change the token or the type.</translation>
    </message>
    <message>
        <source>%2 と %3 は同じファイル「%1」に書き出され、後のものが先のものを上書きします。ファイル名か種類を変えてください。</source>
        <translation>%2 and %3 are written to the same file “%1”, the later replacing the earlier. Change the file name or the type.</translation>
    </message>
    <message numerus="yes">
        <source>%1 の %n 個のキーが空です: %2。どれも %1 に欠かせないキーで、ないとゲームはこのアクセサリを正しく読めません。値を入れてください。</source>
        <translation>
            <numerusform>%n key of %1 is empty: %2. %1 needs it; without it the game cannot read the accessory correctly. Enter its value.</numerusform>
            <numerusform>%n keys of %1 are empty: %2. %1 needs each of them; without them the game cannot read the accessory correctly. Enter their values.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 と %2 はどちらもアイコン「%3」を別々の画像 (%4、%5) から書き出し、後のものが先のものを上書きします。どちらのアクセサリにも後の画像が表示されます。アイコン名か画像を変えてください。</source>
        <translation>%1 and %2 both write the icon “%3”, from different pictures (%4, %5), the later replacing the earlier. Both accessories show the later picture. Change the icon name or the picture.</translation>
    </message>
    <message>
        <source>%1 (%2): トラックごとの %3 の「%4」は使われません。名前に翻訳があるため、どのトラックの定義も翻訳のキーを名指し、アクセサリの名前が表示されます。トラックごとの値を戻すか、翻訳を外してください。</source>
        <translation>%1 (%2): the %3 “%4” set per truck is not used. As the name has translations, every truck’s definition names the translations’ key, and the accessory’s name is shown. Reset the value per truck or remove the translations.</translation>
    </message>
</context>
<context>
    <name>AccessoryTypeTips</name>
    <message>
        <source>フロントガラスの上から吊り下げる飾り</source>
        <translation>A toy hanging from the top of the windscreen</translation>
    </message>
    <message>
        <source>座席に置く飾り</source>
        <translation>A toy on a seat</translation>
    </message>
    <message>
        <source>大きな置物</source>
        <translation>A big ornament</translation>
    </message>
    <message>
        <source>ダッシュボードに立てる飾り</source>
        <translation>A toy standing on the dashboard</translation>
    </message>
    <message>
        <source>ダッシュボードの小さな飾り</source>
        <translation>A small ornament on the dashboard</translation>
    </message>
    <message>
        <source>ベッドに置く飾り</source>
        <translation>A toy on the bed</translation>
    </message>
    <message>
        <source>ベッドの枕</source>
        <translation>A pillow on the bed</translation>
    </message>
    <message>
        <source>運転席側のネームプレート</source>
        <translation>The name plate on the driver&apos;s side</translation>
    </message>
    <message>
        <source>助手席側のネームプレート</source>
        <translation>The name plate on the passenger&apos;s side</translation>
    </message>
    <message>
        <source>フロントガラスのカーテン</source>
        <translation>The curtain at the windscreen</translation>
    </message>
    <message>
        <source>フロントガラスに付ける小物</source>
        <translation>Small things on the windscreen</translation>
    </message>
    <message>
        <source>横の窓に付ける小物</source>
        <translation>Small things on the side window</translation>
    </message>
    <message>
        <source>ハンドル</source>
        <translation>The steering wheel</translation>
    </message>
    <message>
        <source>左側の旗</source>
        <translation>A flag on the left</translation>
    </message>
    <message>
        <source>キャビンの取り付け位置「%1」: トラックの def/vehicle/truck/&lt;トラック&gt;/accessory/%1 フォルダです。このフォルダのないトラックには、アクセサリは表示されません。</source>
        <translation>The cabin&apos;s place “%1”: the truck&apos;s folder def/vehicle/truck/&lt;truck&gt;/accessory/%1. On a truck without this folder the accessory does not show.</translation>
    </message>
</context>
<context>
    <name>Archive</name>
    <message>
        <source>ファイルがありません。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>HashFS のバージョン %1 には対応していません。</source>
        <translation>HashFS version %1 is not supported.</translation>
    </message>
    <message>
        <source>HashFS アーカイブでも zip でもありません。</source>
        <translation>It is neither a HashFS archive nor a zip.</translation>
    </message>
    <message>
        <source>アーカイブ &quot;%1&quot; を開けません。%2</source>
        <translation>Cannot open archive &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>アーカイブ &quot;%1&quot; の &quot;%2&quot; を読み込めません。%3</source>
        <translation>Cannot read &quot;%2&quot; in archive &quot;%1&quot;. %3</translation>
    </message>
    <message>
        <source>そのファイルはありません。</source>
        <translation>There is no such file.</translation>
    </message>
    <message>
        <source>フォルダです。</source>
        <translation>It is a folder.</translation>
    </message>
    <message>
        <source>パスが無効です。</source>
        <translation>The path is not valid.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>そのフォルダはありません。</source>
        <translation>There is no such folder.</translation>
    </message>
    <message>
        <source>フォルダではなくファイルです。</source>
        <translation>It is a file, not a folder.</translation>
    </message>
    <message>
        <source>このフォルダの一覧がアーカイブにありません (一覧を省いたアーカイブもあります)。</source>
        <translation>The archive holds no listing of this folder (some archives leave listings out).</translation>
    </message>
    <message>
        <source>フォルダがありません。</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>ファイルが途中で切れています。</source>
        <translation>The file is cut short.</translation>
    </message>
    <message>
        <source>エントリ表が壊れています。</source>
        <translation>The entry table is damaged.</translation>
    </message>
    <message>
        <source>データが壊れています。</source>
        <translation>The data is damaged.</translation>
    </message>
    <message>
        <source>暗号化されたデータは読み込めません。</source>
        <translation>Encrypted data cannot be read.</translation>
    </message>
    <message>
        <source>ソルトが 0 ではありません (%1)。</source>
        <translation>The salt is not 0 (%1).</translation>
    </message>
    <message>
        <source>ハッシュ方式 &quot;%1&quot; には対応していません。</source>
        <translation>The hash method &quot;%1&quot; is not supported.</translation>
    </message>
    <message>
        <source>この圧縮形式 (%1) には対応していません。</source>
        <translation>This compression (%1) is not supported.</translation>
    </message>
    <message>
        <source>この種類のデータ (テクスチャなど) には対応していません。</source>
        <translation>This kind of data (a texture or the like) is not supported.</translation>
    </message>
    <message>
        <source>zip の中央ディレクトリが見つかりません。</source>
        <translation>The central directory of the zip cannot be found.</translation>
    </message>
    <message>
        <source>zip の中央ディレクトリが壊れています。</source>
        <translation>The central directory of the zip is damaged.</translation>
    </message>
    <message>
        <source>zip を読み込めません (%1)。</source>
        <translation>The zip cannot be read (%1).</translation>
    </message>
    <message>
        <source>名前 &quot;%1&quot; はアーカイブの外を指しています。</source>
        <translation>The name &quot;%1&quot; points outside the archive.</translation>
    </message>
    <message>
        <source>読み込むためのメモリが足りません。</source>
        <translation>There is not enough memory to read it.</translation>
    </message>
    <message>
        <source>%1が大きすぎます (%2 個、上限は %3 個)。</source>
        <translation>%1 is too large (%2 entries, at most %3).</translation>
    </message>
    <message>
        <source>エントリ表</source>
        <translation>The entry table</translation>
    </message>
    <message>
        <source>メタデータ表</source>
        <translation>The metadata table</translation>
    </message>
</context>
<context>
    <name>CabinFindings</name>
    <message>
        <source>原点より上にあるため、置き場所から浮いて見えます</source>
        <translation>It lies above its origin, so it will float above its place</translation>
    </message>
    <message>
        <source>原点より下にあるため、置き場所に沈んで見えます</source>
        <translation>It lies below its origin, so it will sink into its place</translation>
    </message>
    <message>
        <source>原点から横にずれているため、置き場所から離れて見えます</source>
        <translation>It lies beside its origin, so it will stand away from its place</translation>
    </message>
    <message>
        <source>モデル %1 は原点から %2 cm 離れています (許容は %3 cm)。%4。</source>
        <translation>Model %1 lies %2 cm from its origin (at most %3 cm is allowed). %4.</translation>
    </message>
    <message>
        <source>トラック %1 の車内 %2 で、置き場所 %3 のモデル %4 が車内の面に食い込んでいます (%5, %6, %7 m 付近)。</source>
        <translation>In cabin %2 of truck %1, model %4 at place %3 cuts into the cabin&apos;s surfaces (near %5, %6, %7 m).</translation>
    </message>
    <message>
        <source>トラック %1 の車内モデルを読めないため、アクセサリの置き場所を確かめられません: %2</source>
        <translation>The cabin model of truck %1 cannot be read, so the accessory&apos;s place cannot be checked: %2</translation>
    </message>
    <message>
        <source>アクセサリのモデルを読めないため、車内に表示されません: %1</source>
        <translation>The accessory&apos;s model cannot be read, so it will not show in the cabin: %1</translation>
    </message>
    <message>
        <source>トラック %1 の車内には種類「%2」の置き場所 (ロケーター) がないため、このトラックではアクセサリが表示されません。</source>
        <translation>The cabin of truck %1 has no place (locator) for type &quot;%2&quot;, so the accessory will not show in this truck.</translation>
    </message>
    <message>
        <source>トラック %1 の車内のうち %2 には種類「%3」の置き場所 (ロケーター) がないため、その車内ではアクセサリが表示されません。</source>
        <translation>Of the cabins of truck %1, %2 have no place (locator) for type &quot;%3&quot;, so the accessory will not show in those cabins.</translation>
    </message>
</context>
<context>
    <name>CabinViewDialog</name>
    <message>
        <source>車内ビュー</source>
        <translation>Cabin view</translation>
    </message>
    <message>
        <source>トラック(&amp;T)</source>
        <translation>&amp;Truck</translation>
    </message>
    <message>
        <source>車内(&amp;C)</source>
        <translation>&amp;Cabin</translation>
    </message>
    <message>
        <source>バリエーション(&amp;V)</source>
        <translation>&amp;Variant</translation>
    </message>
    <message>
        <source>運転席からの視点に戻す(&amp;R)</source>
        <translation>&amp;Reset to the driver’s seat</translation>
    </message>
    <message>
        <source>左ドラッグで回転、ホイールでズーム、右ドラッグか中ドラッグで移動。</source>
        <translation>Left drag turns, the wheel zooms, right or middle drag moves.</translation>
    </message>
    <message>
        <source>このトラックで見つかった問題(&amp;F)</source>
        <translation>&amp;Findings for this truck</translation>
    </message>
    <message>
        <source>%1 (部品 %2) x %3, y %4, z %5 m</source>
        <translation>%1 (part %2) x %3, y %4, z %5 m</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>インストールされたゲームが見つからないため、車内を読めません。ツール → トラック一覧… でゲームのフォルダを選んでください。</source>
        <translation>The installed game was not found, so no cabin can be read. Choose the game’s folder in Tools → Trucks….</translation>
    </message>
    <message>
        <source>ゲームを読めないため、車内を読めません: %1</source>
        <translation>The game cannot be read, so no cabin can be read: %1</translation>
    </message>
    <message>
        <source>トラック一覧が空です。</source>
        <translation>The truck list is empty.</translation>
    </message>
    <message>
        <source>車内のモデルを読めません: %1</source>
        <translation>The cabin’s model cannot be read: %1</translation>
    </message>
    <message>
        <source>このトラックには車内の定義 (def/vehicle/truck/%1/interior/*.sii) がありません。</source>
        <translation>This truck has no cabin definition (def/vehicle/truck/%1/interior/*.sii).</translation>
    </message>
    <message>
        <source>置き場所: %1</source>
        <translation>Place: %1</translation>
    </message>
    <message>
        <source>問題は見つかりませんでした。</source>
        <translation>No problems found.</translation>
    </message>
    <message>
        <source>種類「%1」のアクセサリは車内に置かれません。</source>
        <translation>An accessory of type “%1” does not sit in the cabin.</translation>
    </message>
    <message>
        <source>このバリエーションには「%1」の置き場所がありません。アクセサリは表示されません。</source>
        <translation>This variant has no place for “%1”. The accessory is not shown.</translation>
    </message>
    <message>
        <source>アクセサリのモデルを読めません: %1</source>
        <translation>The accessory’s model cannot be read: %1</translation>
    </message>
    <message>
        <source>アクセサリのモデル: %1</source>
        <translation>Accessory model: %1</translation>
    </message>
    <message>
        <source>ゲームのアーカイブを読み込んでいます… (%1 / %2)</source>
        <translation>Reading the game&apos;s archives… (%1 / %2)</translation>
    </message>
    <message>
        <source>%1 の車内を読み込んでいます…</source>
        <translation>Reading the cabins of %1…</translation>
    </message>
</context>
<context>
    <name>DefinitionChecks</name>
    <message>
        <source>アクセ種類</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>内部アクセサリ名</source>
        <translation>Internal name</translation>
    </message>
    <message>
        <source>モデルファイル</source>
        <translation>Model file</translation>
    </message>
    <message>
        <source>モデルファイル(UK)</source>
        <translation>Model file (UK)</translation>
    </message>
    <message>
        <source>include設定</source>
        <translation>Include file</translation>
    </message>
    <message>
        <source>include ファイルが見つからないと、ゲームはこの定義を読み込めません。</source>
        <translation>Without the include file the game cannot load this definition.</translation>
    </message>
    <message>
        <source>%1 の「%2」に改行やタブなどの制御文字があります。SII の文字列には入れられず、ゲームは定義を読めません。その文字を取り除いてください。</source>
        <translation>%1 &quot;%2&quot; holds a control character such as a line break or a tab. An SII string cannot hold one, and the game cannot read the definition. Remove the character.</translation>
    </message>
    <message>
        <source>%1 が空です。%2「...」ボタンでファイルを選んでください。</source>
        <translation>%1 is empty. %2 Choose the file with the &quot;...&quot; button.</translation>
    </message>
    <message>
        <source>%1 の「%2」がベースパスの下にありません (%3)。%4ゲーム本体のファイルならこのままで構いません。そうでなければパスを直すか、ファイルをそこに置いてください。</source>
        <translation>%1 &quot;%2&quot; is not below the base folder (%3). %4 If it is one of the game&apos;s own files, this is fine; otherwise correct the path or put the file there.</translation>
    </message>
    <message>
        <source>%1 が空です。メニューにアイコンが表示されません。「...」ボタンでアイコンの mat ファイルを選んでください。</source>
        <translation>%1 is empty. The menu shows no icon for the item. Choose the icon&apos;s mat file with the &quot;...&quot; button.</translation>
    </message>
    <message>
        <source>%1 の「%2」のアイコン %3 がありません。メニューにアイコンが表示されません。「...」ボタンでアイコンを選び直すか、mat ファイルをそこに置いてください。</source>
        <translation>%1 &quot;%2&quot;: the icon %3 does not exist. The menu shows no icon for the item. Choose the icon again with the &quot;...&quot; button, or put the mat file there.</translation>
    </message>
    <message>
        <source>追加設定 (ExtendSetting) の %1 行目「%2」に「:」がありません。SII の属性は「名前: 値」の形で、ゲームはこの行を読めずに定義の読み込みに失敗します。「:」を補うか、コメントなら行頭に # か // を付けてください。</source>
        <translation>Extra lines (ExtendSetting), line %1 &quot;%2&quot; has no &quot;:&quot;. An SII attribute is &quot;name: value&quot;; the game cannot read this line and fails to load the definition. Add the &quot;:&quot;, or start a comment with # or //.</translation>
    </message>
    <message>
        <source>トラック一覧にトラックが1台もありません。実行しても何も書き出されません。トラックIDを1行に1つずつトラック一覧に書いてください。</source>
        <translation>The truck list holds no truck, so a run writes nothing. Put truck ids into the truck list, one per line.</translation>
    </message>
    <message>
        <source>CON・PRN・AUX・NUL・COM1～COM9・LPT1～LPT9 は大文字小文字を問わず、拡張子が付いても使えず、末尾のピリオドや空白は Windows が取り除きます。</source>
        <translation>CON, PRN, AUX, NUL, COM1–COM9 and LPT1–LPT9 cannot be used in any letter case, not even with an extension, and Windows removes a full stop or a blank at the end.</translation>
    </message>
    <message>
        <source>icon の画像: %1 実行してもアイコンのファイル (.mat・.tobj・.dds) は書き出されません。画像を選び直すか、外してください。</source>
        <translation>The icon&apos;s picture: %1 A run will not write the icon&apos;s files (.mat, .tobj, .dds). Choose the picture again, or remove it.</translation>
    </message>
    <message>
        <source>%1 の「%2」ではアイコンのファイルを書き出せません (%3)。実行は何も書き出さずに止まります。アイコン名を直してください。</source>
        <translation>The icon&apos;s files cannot be written for &quot;%2&quot; in %1 (%3). A run would stop before writing anything. Correct the icon name.</translation>
    </message>
    <message>
        <source>モデルが見つからないと、アクセサリはゲームの中で見えません。</source>
        <translation>Without its model the accessory is invisible in the game.</translation>
    </message>
    <message>
        <source>%1 の「%2」はゲームのユニット名に使えません。ユニット名の各部分は a～z・0～9・_ だけの12文字以内で、大文字・ハイフン・空白・日本語などがあるとゲームは MOD 全体を読み込めません。小文字の英数字と _ だけの12文字以内にしてください。</source>
        <translation>The value &quot;%2&quot; of %1 cannot be part of a unit name in the game. Each part of a unit name has at most 12 characters from a–z, 0–9 and _; with an upper-case letter, a hyphen, a blank, a Japanese character and the like, the game cannot load the whole mod. Use at most 12 lower-case letters, digits and _.</translation>
    </message>
    <message>
        <source>%1 の「%2」に二重引用符 (&quot;) があります。SII の文字列はそこで終わってしまい、ゲームは定義を読めずに MOD の読み込みに失敗します。二重引用符を取り除くか、「」などの別の文字に替えてください。</source>
        <translation>The value &quot;%2&quot; of %1 holds a double quote (&quot;). The SII string ends there, so the game cannot read the definition and fails to load the mod. Remove the double quote or use another character, such as &apos;.</translation>
    </message>
    <message>
        <source>%1 の「%2」は「/」で始まっていません。ゲームのパスは MOD のルートから「/model/…」のように書きます。%3「...」ボタンでファイルを選び直してください。</source>
        <translation>The path &quot;%2&quot; of %1 does not start with &quot;/&quot;. A game path is written from the mod&apos;s root, like &quot;/model/…&quot;. %3 Choose the file again with the &quot;...&quot; button.</translation>
    </message>
    <message>
        <source>%1 の「%2」は Windows ではファイルやフォルダの名前にできません。%3Windows ではこのファイルを作れず、MOD を Windows で使えません。別の名前にしてください。</source>
        <translation>The value &quot;%2&quot; of %1 cannot be the name of a file or folder on Windows. %3 Windows cannot make this file, so the mod cannot be used on Windows. Choose another name.</translation>
    </message>
    <message>
        <source>アクセ種類 (AccType) の「%1」のフォルダが、ゲームの次のトラックにありません (%2 台): %3。そのトラックにはこの種類の取り付け位置がなく、アクセサリはおそらく表示されません。種類を確かめるか、「種類のあるトラックだけ」(コマンドラインでは --only-with-type) で書き出してください。前の実行がそのトラックに書き出したファイルは、削除するかどうか尋ねます。</source>
        <translation>Accessory type (AccType) &quot;%1&quot; has no folder in the game for these trucks (%2): %3. They have no mounting point of this type, so the accessory will probably not show on them. Check the type, or write with &quot;Only the trucks that have it&quot; (--only-with-type on the command line). Files an earlier run wrote for those trucks are then offered for removal.</translation>
    </message>
    <message>
        <source>%1「%2」は %3と同じです。同じファイルに2回書き出し、後の書き出しが先のファイルを上書きします。どちらかの行を消してください。</source>
        <translation>%1, &quot;%2&quot;, is the same as %3. The same file is written twice, and the second write replaces the first. Delete one of the lines.</translation>
    </message>
    <message>
        <source>%1「%2」の前後に空白があります。空白もフォルダ名とユニット名に入り、ゲームはそのユニット名を読めません。空白を取り除いてください。</source>
        <translation>%1, &quot;%2&quot;, has blanks around it. The blanks become part of the folder name and the unit name, and the game cannot read that unit name. Remove the blanks.</translation>
    </message>
    <message>
        <source>%1「%2」は Windows ではフォルダの名前にできません。%3Windows ではこのトラックのファイルを作れません。その行を直すか消してください。</source>
        <translation>%1, &quot;%2&quot;, cannot be the name of a folder on Windows. %3 Windows cannot make the file of this truck. Correct or delete the line.</translation>
    </message>
    <message>
        <source>%1「%2」で書き出しが止まります (%3)。それより前の行のファイルだけが書き出されます。その行を直すか消してください。</source>
        <translation>%1, &quot;%2&quot;, stops the run (%3). Only the files of the lines before it are written. Correct or delete the line.</translation>
    </message>
    <message>
        <source>トラック一覧の %1 行目</source>
        <translation>Line %1 of the truck list</translation>
    </message>
    <message>
        <source>%1 行目</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>ゲームのトラック</source>
        <comment>begins</comment>
        <translation>The game&apos;s truck</translation>
    </message>
    <message>
        <source>ゲームのトラック</source>
        <comment>within</comment>
        <translation>the game&apos;s truck</translation>
    </message>
    <message>
        <source>%1 の %2 行目</source>
        <comment>begins</comment>
        <translation>Line %2 of %1</translation>
    </message>
    <message>
        <source>%1 の %2 行目</source>
        <comment>within</comment>
        <translation>line %2 of %1</translation>
    </message>
    <message>
        <source>%1が空です。フォルダ truck と accessory が隣り合い、ユニット名「%2」ではピリオドが続くため、ゲームは MOD を読み込めません。その空行を消してください。</source>
        <translation>%1 is empty. The folders truck and accessory meet, and the unit name &quot;%2&quot; has two full stops in a row, so the game cannot load the mod. Delete the empty line.</translation>
    </message>
    <message>
        <source>%1「%2」はトラック識別子の形 (a～z・0～9・_ の12文字以内の2語をピリオドでつないだ brand.model) ではありません。ゲームはユニット名「%3」を読めず、MOD 全体を読み込めません。その行を直すか消してください。</source>
        <translation>%1, &quot;%2&quot;, is not a truck identifier (brand.model: two words of at most 12 characters from a–z, 0–9 and _, joined by a full stop). The game cannot read the unit name &quot;%3&quot; and cannot load the whole mod. Correct or delete the line.</translation>
    </message>
    <message>
        <source>ユニット名のトークン</source>
        <translation>Unit name token</translation>
    </message>
    <message>
        <source>ユニットの種類</source>
        <translation>Unit kind</translation>
    </message>
    <message>
        <source>外装モデル</source>
        <translation>Exterior model</translation>
    </message>
    <message>
        <source>外装モデル(UK)</source>
        <translation>Exterior model (UK)</translation>
    </message>
    <message>
        <source>吊り下げ玩具</source>
        <translation>Hanging toy</translation>
    </message>
    <message>
        <source>UKモデル</source>
        <translation>UK model</translation>
    </message>
    <message>
        <source>追加設定</source>
        <translation>Extra lines</translation>
    </message>
</context>
<context>
    <name>DefinitionPaths</name>
    <message>
        <source>トラック</source>
        <translation>Truck</translation>
    </message>
    <message>
        <source>アクセ種類</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>内部アクセサリ名</source>
        <translation>Internal name</translation>
    </message>
    <message>
        <source>%1 はベースパスの外を指すため使えません</source>
        <translation>%1 points outside the base folder and cannot be used</translation>
    </message>
    <message>
        <source>%1 は Windows でファイルやフォルダの名前にできないため使えません (CON・PRN・AUX・NUL・COM1～COM9・LPT1～LPT9 は拡張子が付いても使えず、末尾のピリオドや空白は Windows が取り除きます)</source>
        <translation>%1 cannot be used: Windows cannot give a file or folder that name (CON, PRN, AUX, NUL, COM1–COM9 and LPT1–LPT9 cannot be used, not even with an extension, and Windows removes a full stop or a blank at the end)</translation>
    </message>
    <message>
        <source>ベースパスの「%1」</source>
        <translation>“%1” in the base folder</translation>
    </message>
    <message>
        <source>%1 の「%2」</source>
        <translation>“%2” in %1</translation>
    </message>
    <message>
        <source>パスに無効な文字が含まれています: %1</source>
        <translation>The path contains an invalid character: %1</translation>
    </message>
    <message>
        <source>パスの形式がサポートされていません: %1</source>
        <translation>The path format is not supported: %1</translation>
    </message>
    <message>
        <source>%1 (Windows のファイル名に使えない文字は、MOD に入るパスには使えません)</source>
        <translation>%1 (a character that Windows does not allow in file names cannot be used in a path that goes into the mod)</translation>
    </message>
    <message>
        <source>ドライブが見つかりません: %1</source>
        <translation>The drive does not exist: %1</translation>
    </message>
    <message>
        <source>%1
トラック: %2
パス: %3</source>
        <translation>%1
Truck: %2
Path: %3</translation>
    </message>
    <message>
        <source>%1
パス: %2</source>
        <translation>%1
Path: %2</translation>
    </message>
</context>
<context>
    <name>DefinitionWriter</name>
    <message>
        <source>ベースパスの設定がありません！
書き出す場所が不明です！！</source>
        <translation>No base folder is set.
There is nowhere to write the files.</translation>
    </message>
    <message>
        <source>内部アクセサリ名の設定ができていません</source>
        <translation>No internal name is set.</translation>
    </message>
    <message>
        <source>%1は存在します。
上書きしますか？</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>defファイルの書き出し完了しました。</source>
        <translation>The definition files have been written.</translation>
    </message>
    <message>
        <source>アクセ種類のフォルダがないため、次のトラックは書き出しませんでした (%1 台): %2</source>
        <translation>These trucks have no folder for the accessory type and were not written (%1): %2</translation>
    </message>
    <message numerus="yes">
        <source>内容が同じため書き換えなかったファイル: %n 個</source>
        <translation>
            <numerusform>%n file already held what the run makes and was left as it was.</numerusform>
            <numerusform>%n files already held what the run makes and were left as they were.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DescriptionLanguages</name>
    <message>
        <source>すべてのプレイヤー (mod_description.txt)</source>
        <translation>Every player (mod_description.txt)</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>trnprjファイル</source>
        <translation>trnprj files</translation>
    </message>
    <message>
        <source>pmdファイル</source>
        <translation>pmd files</translation>
    </message>
    <message>
        <source>全てのファイル</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>sii / sui ファイル</source>
        <translation>sii / sui files</translation>
    </message>
    <message>
        <source>アイコンのmatファイル</source>
        <translation>Icon mat files</translation>
    </message>
    <message>
        <source>画像ファイル</source>
        <translation>Picture files</translation>
    </message>
    <message>
        <source>アイコンのmatファイルか画像</source>
        <translation>Icon mat files or pictures</translation>
    </message>
    <message>
        <source>MODパッケージ</source>
        <translation>Mod packages</translation>
    </message>
    <message>
        <source>MOD の .scs ファイル</source>
        <translation>Mod .scs files</translation>
    </message>
</context>
<context>
    <name>Finding</name>
    <message>
        <source>・</source>
        <translation>• </translation>
    </message>
</context>
<context>
    <name>FolderOpener</name>
    <message>
        <source>フォルダ &quot;%1&quot; を開けません。</source>
        <translation>Cannot open the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>フォルダを開く</source>
        <translation>Open folder</translation>
    </message>
</context>
<context>
    <name>GameLocation</name>
    <message>
        <source>%1 のフォルダが Steam のライブラリに見つかりません。ゲームのフォルダを指定してください。</source>
        <translation>The %1 folder was not found in Steam&apos;s libraries. Give the game&apos;s folder.</translation>
    </message>
</context>
<context>
    <name>GameModel</name>
    <message>
        <source>部品の表</source>
        <translation>The part table</translation>
    </message>
    <message>
        <source>ロケーターの表</source>
        <translation>The locator table</translation>
    </message>
    <message>
        <source>フックアップ名</source>
        <translation>A hookup name</translation>
    </message>
    <message>
        <source>頂点</source>
        <translation>The vertex block</translation>
    </message>
    <message>
        <source>頂点の位置</source>
        <translation>A vertex position</translation>
    </message>
    <message>
        <source>頂点の法線</source>
        <translation>A vertex normal</translation>
    </message>
    <message>
        <source>頂点の色</source>
        <translation>A vertex colour</translation>
    </message>
    <message>
        <source>インデックス</source>
        <translation>The index block</translation>
    </message>
    <message>
        <source>文字列の表</source>
        <translation>The string table</translation>
    </message>
    <message>
        <source>ピースの表</source>
        <translation>The piece table</translation>
    </message>
    <message>
        <source>ルックの表</source>
        <translation>The look table</translation>
    </message>
    <message>
        <source>バリアントの表</source>
        <translation>The variant table</translation>
    </message>
    <message>
        <source>部品の属性の表</source>
        <translation>The part attribute table</translation>
    </message>
    <message>
        <source>属性の表</source>
        <translation>The attribute table</translation>
    </message>
    <message>
        <source>マテリアルの表</source>
        <translation>The material table</translation>
    </message>
    <message>
        <source>属性の値</source>
        <translation>An attribute value</translation>
    </message>
    <message>
        <source>マテリアルのパス</source>
        <translation>A material path</translation>
    </message>
    <message>
        <source>%1がファイルの外を指しています。</source>
        <translation>%1 lies outside the file.</translation>
    </message>
    <message>
        <source>名前 (トークン %1) が読めません。</source>
        <translation>A name (token %1) cannot be read.</translation>
    </message>
    <message>
        <source>モデル &quot;%1&quot; を読み込めません。%2</source>
        <translation>Cannot read model &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>このバージョン (%1) には対応していません (読めるのは %2 です)。</source>
        <translation>This version (%1) is not supported (%2 is read).</translation>
    </message>
    <message>
        <source>部品 &quot;%1&quot; の範囲がファイルの外を指しています。</source>
        <translation>The ranges of part &quot;%1&quot; lie outside the file.</translation>
    </message>
    <message>
        <source>頂点の数 (%1) が読めません。</source>
        <translation>The vertex count (%1) cannot be read.</translation>
    </message>
    <message>
        <source>インデックスの数 (%1) が三角形の数になりません。</source>
        <translation>The index count (%1) is not a whole number of triangles.</translation>
    </message>
    <message>
        <source>頂点の間隔 (%1 バイト) が短すぎます。</source>
        <translation>The vertex stride (%1 bytes) is too short.</translation>
    </message>
    <message>
        <source>三角形が頂点の外を指しています (%1、頂点は %2 個)。</source>
        <translation>A triangle points past the vertices (%1, of %2 vertices).</translation>
    </message>
    <message>
        <source>モデルの形状ファイル (.pmg) ではありません。</source>
        <translation>This is not a model geometry file (.pmg).</translation>
    </message>
    <message>
        <source>部品の数 (%1) が形状ファイルの部品の数 (%2) と違います。</source>
        <translation>The part count (%1) differs from the geometry file&apos;s (%2).</translation>
    </message>
    <message>
        <source>ゲームにもMODにもそのファイルはありません。</source>
        <translation>Neither the game nor the mod holds that file.</translation>
    </message>
</context>
<context>
    <name>GameMount</name>
    <message>
        <source>フォルダ &quot;%1&quot; がありません。</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>フォルダ &quot;%1&quot; にゲームのアーカイブ (.scs) がありません。</source>
        <translation>The folder &quot;%1&quot; holds no game archive (.scs).</translation>
    </message>
    <message>
        <source>フォルダ &quot;%1&quot; のゲームのアーカイブをどれも読み込めません。
%2</source>
        <translation>None of the game archives in the folder &quot;%1&quot; can be read.
%2</translation>
    </message>
    <message>
        <source>%1 (このアーカイブは読み飛ばしました)</source>
        <translation>%1 (this archive was left out)</translation>
    </message>
    <message>
        <source>パッケージ %1 の %2 を読めないため、読み飛ばしました: %3</source>
        <translation>%2 of the package %1 cannot be read and was skipped: %3</translation>
    </message>
</context>
<context>
    <name>GameReferences</name>
    <message>
        <source>%1 の /%2 が名指すファイル</source>
        <translation>the file that /%2 names for %1</translation>
    </message>
    <message>
        <source>ほか %1 台</source>
        <translation>%1 more</translation>
    </message>
    <message>
        <source>%1, トラック %2</source>
        <translation>%1, trucks %2</translation>
    </message>
    <message>
        <source>「%1」(%2) はベースパスにありますが、パッケージに入りません: %3。ゲームはこのファイルを見つけられません。ルート以外のフォルダ (/model/… など) に置いて、パスを直してください。</source>
        <translation>&quot;%1&quot; (%2) is in the base folder but stays out of the package: %3. The game cannot find the file. Put it in a folder below the root (/model/… or the like) and correct the path.</translation>
    </message>
    <message>
        <source>「%1」(%2) はパッケージにもゲームにもありません。ゲームはこのファイルを見つけられません。ファイルを MOD のフォルダに置くか、パスを直してください。</source>
        <translation>&quot;%1&quot; (%2) is neither in the package nor in the game. The game cannot find the file. Put it in the mod&apos;s folder or correct the path.</translation>
    </message>
    <message>
        <source>「%1」(%2) はパッケージにありません。ゲーム本体のファイルならこのままで構いません (インストールされたゲームをトラックの取得元にすると、コマンドラインでは --game-folder で、確かめられます)。そうでなければファイルを MOD のフォルダに置くか、パスを直してください。</source>
        <translation>&quot;%1&quot; (%2) is not in the package. If it is one of the game&apos;s own files, this is fine (with the installed game as the truck source, or --game-folder on the command line, packing checks it). Otherwise put the file in the mod&apos;s folder or correct the path.</translation>
    </message>
</context>
<context>
    <name>GameTruckSource</name>
    <message>
        <source>ゲームを読み込むためのメモリが足りません。</source>
        <translation>There is not enough memory to read the game.</translation>
    </message>
    <message>
        <source>%1 のゲームを読み込めません: %2</source>
        <translation>Cannot read the %1 game: %2</translation>
    </message>
    <message>
        <source>%1 の MOD フォルダが見つからないため、ゲームだけを読みました (ゲームを一度起動すると作られます)。
探した場所:
%2</source>
        <translation>No %1 mod folder was found, so the game alone was read (the game makes the folder when it first starts).
Looked in:
%2</translation>
    </message>
</context>
<context>
    <name>HttpClient</name>
    <message>
        <source>&quot;%1&quot; を取得できません。%2</source>
        <translation>Cannot download &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>決められた時間内に終わりませんでした。</source>
        <translation>It did not finish in the time allowed.</translation>
    </message>
    <message>
        <source>答えが %1 バイトを超えています。</source>
        <translation>The answer is larger than %1 bytes.</translation>
    </message>
</context>
<context>
    <name>IconPicture</name>
    <message>
        <source>画像 &quot;%1&quot; を読み込めません。%2</source>
        <translation>Cannot read the picture &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>ImportModDialog</name>
    <message>
        <source>MODを読み込む</source>
        <translation>Import mod</translation>
    </message>
    <message>
        <source>MOD のフォルダか、まとめられた .scs ファイル (zip または HashFS) を選びます。フォルダはそのままベースパスになり、.scs は展開先のフォルダに1ファイルずつ展開されます。MOD の中は何も変わりません。</source>
        <translation>Choose a mod folder or a packed .scs file (zip or HashFS). A folder becomes the base folder as it is; an .scs is unpacked file for file into the folder to unpack into. Nothing in the mod changes.</translation>
    </message>
    <message>
        <source>MOD:</source>
        <translation>Mod:</translation>
    </message>
    <message>
        <source>フォルダ...</source>
        <translation>Folder...</translation>
    </message>
    <message>
        <source>展開先:</source>
        <translation>Unpack into:</translation>
    </message>
    <message>
        <source>ゲーム:</source>
        <translation>Game:</translation>
    </message>
    <message>
        <source>読み込む MOD のフォルダを選択してください</source>
        <translation>Choose the folder of the mod to import</translation>
    </message>
    <message>
        <source>読み込む MOD の .scs ファイルを選択してください</source>
        <translation>Choose the .scs file of the mod to import</translation>
    </message>
    <message>
        <source>MOD を展開するフォルダを選択してください (空のフォルダ)</source>
        <translation>Choose the folder to unpack the mod into (an empty folder)</translation>
    </message>
    <message>
        <source>トラックのフォルダから判断</source>
        <translation>From the truck folders</translation>
    </message>
</context>
<context>
    <name>ImportReport</name>
    <message>
        <source>フックアップのファイルは読み込みませんでした</source>
        <translation>a hookup file: not read</translation>
    </message>
    <message>
        <source>アクセサリ以外のユニット「%1」は読み込みませんでした</source>
        <translation>the unit “%1” is no accessory: not read</translation>
    </message>
    <message>
        <source>アクセサリのユニットが2つ以上あるため、ファイルを読み込みませんでした (%1)</source>
        <translation>the file holds more than one accessory unit (%1): not read</translation>
    </message>
    <message>
        <source>アクセサリのユニットがないため、ファイルを読み込みませんでした</source>
        <translation>the file holds no accessory unit: not read</translation>
    </message>
    <message>
        <source>SII テキストではないため、読み飛ばしました</source>
        <translation>not SII text: skipped</translation>
    </message>
    <message>
        <source>名前が .sii で終わらないため、定義ファイルとして読み込みませんでした</source>
        <translation>the name does not end in .sii: not read as a definition file</translation>
    </message>
    <message>
        <source>ユニット名「%1」はトラックのフォルダと合わないため、そのトラックのユニット名として残しました</source>
        <translation>the unit name “%1” does not match the truck&apos;s folder: kept as that truck&apos;s unit name</translation>
    </message>
    <message>
        <source>キー「%1」が2回以上あるため、2つめからは追加行として残しました</source>
        <translation>the key “%1” appears more than once: the later ones kept as extra lines</translation>
    </message>
    <message>
        <source>値を読めないため、追加行として残しました: %1</source>
        <translation>a value that cannot be read, kept as an extra line: %1</translation>
    </message>
    <message>
        <source>読めない行を読み込みませんでした: %1</source>
        <translation>a line that cannot be read, not read: %1</translation>
    </message>
    <message>
        <source>サブユニットのキーを読み込みませんでした: %1</source>
        <translation>a key of the sub-unit, not read: %1</translation>
    </message>
    <message>
        <source>「%1」の位置はこのプログラムの順序で書かれます</source>
        <translation>“%1” is written where this program puts it</translation>
    </message>
    <message>
        <source>2つめの @include を読み込みませんでした: %1</source>
        <translation>a second @include, not read: %1</translation>
    </message>
    <message>
        <source>サブユニット「%1」がないため、実行はキーのないサブユニットを書きます</source>
        <translation>no sub-unit “%1”: a run writes one without keys</translation>
    </message>
    <message>
        <source>名前がトラックによって MOD のキーと文字列に分かれているため、どのトラックの名前も書かれたままの文字列として読み込みました</source>
        <translation>the name is a key of the mod on some trucks and text on others: every truck&apos;s name read as the text it is</translation>
    </message>
    <message>
        <source>読み込んだ MOD: %1</source>
        <translation>Mod read: %1</translation>
    </message>
    <message>
        <source>ベースパス: %1</source>
        <translation>Base folder: %1</translation>
    </message>
    <message>
        <source>展開したファイル: %1</source>
        <translation>Files unpacked: %1</translation>
    </message>
    <message>
        <source>ゲーム: %1 (トラックのフォルダから判断)</source>
        <translation>Game: %1 (from the truck folders)</translation>
    </message>
    <message>
        <source>ゲーム: %1</source>
        <translation>Game: %1</translation>
    </message>
    <message>
        <source>アクセサリ: %1 (定義ファイル %2)</source>
        <translation>Accessories: %1 (definition files: %2)</translation>
    </message>
    <message>
        <source>トラック: %1 (%2)</source>
        <translation>Trucks: %1 (%2)</translation>
    </message>
    <message>
        <source>トラック一覧にないトラック: %1 (一覧に加えるまで、実行はこれらのトラックのファイルを書きません)</source>
        <translation>Trucks the truck lists lack: %1 (a run writes no file for them until they are listed)</translation>
    </message>
    <message>
        <source>トラックごとの値: %1</source>
        <translation>Values per truck: %1</translation>
    </message>
    <message>
        <source>取り除いたコメント: %1</source>
        <translation>Comments dropped: %1</translation>
    </message>
    <message>
        <source>名前「%1」は MOD の言語ファイルのまま残します</source>
        <translation>The name “%1” stays in the mod&apos;s own locale files</translation>
    </message>
    <message>
        <source>manifest.sii: MOD情報を読み込み、ファイルは MOD 作者のものとして残します</source>
        <translation>manifest.sii: the mod details read; the file stays the modder&apos;s own</translation>
    </message>
    <message>
        <source>manifest.sii: ありません</source>
        <translation>manifest.sii: none</translation>
    </message>
    <message>
        <source>読み込まなかったもの: ありません</source>
        <translation>Not carried: nothing</translation>
    </message>
    <message>
        <source>読み込まなかったもの・変えたもの: %1</source>
        <translation>Not carried or carried otherwise: %1</translation>
    </message>
</context>
<context>
    <name>KeyValueFile</name>
    <message>
        <source>Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません</source>
        <translation>No mapping for the Unicode character exists in the target multi-byte code page</translation>
    </message>
    <message>
        <source>ファイル &quot;%1&quot; を読み込めません。%2</source>
        <translation>Cannot read file &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>ベースパス</source>
        <translation>Base folder</translation>
    </message>
    <message>
        <source>Root folder to write def.</source>
        <translation>The root folder of the mod; the def tree is written below it</translation>
    </message>
    <message>
        <source>defを書き込むルートフォルダ</source>
        <translation>Mod folder to write def into</translation>
    </message>
    <message>
        <source>フォルダ指定 (Folder designation)</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>アクセ種類</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Types of accessories to make def.</source>
        <translation>The accessory type to write definitions for</translation>
    </message>
    <message>
        <source>内部アクセサリ名</source>
        <translation>Internal name</translation>
    </message>
    <message>
        <source>Internal name of the item that will not be shared with other items (max. 11 characters)</source>
        <translation>Internal name, used by no other item (at most 11 characters)</translation>
    </message>
    <message>
        <source>他のアイテムと被らない内部名称 (11文字以内)</source>
        <translation>Unique internal name (at most 11 characters)</translation>
    </message>
    <message>
        <source>内容編集</source>
        <translation>Menu item</translation>
    </message>
    <message>
        <source>name</source>
        <translation>name</translation>
    </message>
    <message>
        <source>The name of the item to put on the track custom menu</source>
        <translation>The item name shown in the truck customisation menu</translation>
    </message>
    <message>
        <source>トラックカスタムメニューに出すアイテム名</source>
        <translation>Item name in the truck customisation menu</translation>
    </message>
    <message>
        <source>price</source>
        <translation>price</translation>
    </message>
    <message>
        <source>unlock</source>
        <translation>unlock</translation>
    </message>
    <message>
        <source>アイテム解放レベル (Item Release Level)</source>
        <translation>Unlock level</translation>
    </message>
    <message>
        <source>icon</source>
        <translation>icon</translation>
    </message>
    <message>
        <source>Icon name to be displayed in the track custom menu</source>
        <translation>The icon shown in the truck customisation menu</translation>
    </message>
    <message>
        <source>トラックカスタムメニューに出すアイコン名</source>
        <translation>Icon name in the truck customisation menu</translation>
    </message>
    <message>
        <source>matファイル指定 (mat file designation)</source>
        <translation>Choose a mat file</translation>
    </message>
    <message>
        <source>aftermarket</source>
        <translation>aftermarket</translation>
    </message>
    <message>
        <source>part_type: aftermarket を追加する</source>
        <translation>Adds part_type: aftermarket</translation>
    </message>
    <message>
        <source>モデルファイル</source>
        <translation>Model file</translation>
    </message>
    <message>
        <source>pmd (model) file in /model</source>
        <translation>pmd (model) file in /model</translation>
    </message>
    <message>
        <source>/model 内の pmd（モデル）ファイル</source>
        <translation>pmd (model) file in /model</translation>
    </message>
    <message>
        <source>ファイル指定 (File designation)</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>UKモデルも設定する</source>
        <translation>Also set a UK model</translation>
    </message>
    <message>
        <source>UK models will also be set up.</source>
        <translation>Sets a second model for the UK trucks</translation>
    </message>
    <message>
        <source>モデルファイル(UK)</source>
        <translation>Model file (UK)</translation>
    </message>
    <message>
        <source>/model 内の UK pmd（モデル）ファイル</source>
        <translation>UK pmd (model) file in /model</translation>
    </message>
    <message>
        <source>追加設定</source>
        <translation>Extra lines</translation>
    </message>
    <message>
        <source>上の設定項目にない追加設定 (Additional settings not listed above)</source>
        <translation>Additional settings not listed above</translation>
    </message>
    <message>
        <source>include設定</source>
        <translation>Include file</translation>
    </message>
    <message>
        <source>Specify a file if there is an include file</source>
        <translation>A file to include, if there is one</translation>
    </message>
    <message>
        <source>include ファイルがある場合のファイル指定</source>
        <translation>File to include, if any</translation>
    </message>
    <message>
        <source>ファイルの指定 (File Designation)</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>上書きの確認をする</source>
        <translation>Confirm overwrite</translation>
    </message>
    <message>
        <source>Confirm overwriting</source>
        <translation>Ask before an existing definition file is replaced</translation>
    </message>
    <message>
        <source>実行</source>
        <translation>Write files</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>新規プロジェクト(&amp;N)</source>
        <translation>&amp;New Project</translation>
    </message>
    <message>
        <source>プロジェクト読み込み(&amp;R)</source>
        <translation>&amp;Open Project…</translation>
    </message>
    <message>
        <source>プロジェクト上書き更新(&amp;S)</source>
        <translation>&amp;Save Project</translation>
    </message>
    <message>
        <source>プロジェクト名前を付けて保存(&amp;A)</source>
        <translation>Save Project &amp;As…</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About Trinketeer</translation>
    </message>
    <message>
        <source>ファイル名:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>ファイルの選択</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>フォルダを選択してください</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>フォルダ名:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>フォルダの選択</source>
        <translation>Select Folder</translation>
    </message>
    <message>
        <source>ファイルを選択してください</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>UKのpmdファイルを選択してください</source>
        <translation>Choose the UK pmd file</translation>
    </message>
    <message>
        <source>読み込むプロジェクトファイルを選択してください</source>
        <translation>Choose the project file to open</translation>
    </message>
    <message>
        <source>ロード</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>書き込むプロジェクトファイルを指定してください</source>
        <translation>Choose where to save the project</translation>
    </message>
    <message>
        <source>セーブ</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ツール(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>プレビュー(&amp;P)</source>
        <translation>&amp;Preview…</translation>
    </message>
    <message>
        <source>アイテムの価格 (Price of item (EUR) )
アイテムの価格(EUR)</source>
        <translation>Item price (EUR)</translation>
    </message>
    <message>
        <source>新しいプロジェクトへの変更を保存しますか？</source>
        <translation>Save the changes to the new project?</translation>
    </message>
    <message>
        <source>プロジェクト「%1」への変更を保存しますか？</source>
        <translation>Save the changes to the project “%1”?</translation>
    </message>
    <message>
        <source>MOD情報(&amp;M)…</source>
        <translation>&amp;Mod details…</translation>
    </message>
    <message>
        <source>パッケージ作成(&amp;K)</source>
        <translation>Pac&amp;k mod</translation>
    </message>
    <message>
        <source>パッケージを作成しています...</source>
        <translation>Packing the mod...</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>パッケージを作成できません。</source>
        <translation>The mod cannot be packed.</translation>
    </message>
    <message>
        <source>「%1」は手書きの manifest.sii のようです。
MOD情報から作り直して置き換えますか？</source>
        <translation>&quot;%1&quot; looks like a hand-written manifest.sii.
Replace it with one made from the mod details?</translation>
    </message>
    <message>
        <source>パッケージを作成しました。
%1</source>
        <translation>The mod was packed.
%1</translation>
    </message>
    <message>
        <source>「%1」は既にあります。置き換えますか？</source>
        <translation>&quot;%1&quot; already exists. Replace it?</translation>
    </message>
    <message>
        <source>トラック一覧(&amp;L)…</source>
        <translation>&amp;Trucks…</translation>
    </message>
    <message>
        <source>%1 · 読み込み中…</source>
        <translation>%1 · reading…</translation>
    </message>
    <message>
        <source>%1 · ゲームを読めません</source>
        <translation>%1 · game not readable</translation>
    </message>
    <message numerus="yes">
        <source>%1 · %n台</source>
        <translation>
            <numerusform>%1 · %n truck</numerusform>
            <numerusform>%1 · %n trucks</numerusform>
        </translation>
    </message>
    <message>
        <source>名前の翻訳…</source>
        <translation>Translations…</translation>
    </message>
    <message>
        <source>The item name in each language of the game</source>
        <translation>The item name in each language of the game</translation>
    </message>
    <message>
        <source>The icon as the truck customisation menu shows it; drop a picture here</source>
        <translation>The icon as the truck customisation menu shows it; drop a picture here</translation>
    </message>
    <message>
        <source>画像を外す</source>
        <translation>Remove picture</translation>
    </message>
    <message>
        <source>Stop making the icon from the picture</source>
        <translation>Stop making the icon from the picture</translation>
    </message>
    <message>
        <source>名前の翻訳… (%1)</source>
        <translation>Translations… (%1)</translation>
    </message>
    <message>
        <source>アイコンの画像なし</source>
        <translation>No picture for the icon</translation>
    </message>
    <message>
        <source>画像をドロップ</source>
        <translation>Drop a picture</translation>
    </message>
    <message>
        <source>画像: %1</source>
        <translation>Picture: %1</translation>
    </message>
    <message>
        <source>画像を読み込めません</source>
        <translation>Cannot read the picture</translation>
    </message>
    <message>
        <source>種類のあるトラックだけ</source>
        <translation>Only the trucks that have it</translation>
    </message>
    <message>
        <source>ゲームのトラックを読み込んでいます…</source>
        <translation>Reading the game&apos;s trucks…</translation>
    </message>
    <message>
        <source>%1 · 読み込み中… %2%</source>
        <translation>%1 · reading… %2%</translation>
    </message>
    <message>
        <source>%1 · 読み込みを中止しました</source>
        <translation>%1 · reading cancelled</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>ゲームの読み込みを中止します</source>
        <translation>Stops reading the game</translation>
    </message>
    <message>
        <source>最近使ったプロジェクト(&amp;T)</source>
        <translation>Recent &amp;Projects</translation>
    </message>
    <message>
        <source>パッケージの保存先を選択してください</source>
        <translation>Choose where to save the package</translation>
    </message>
    <message numerus="yes">
        <source>定義ファイル %n 個が、プロジェクトの今の値で書き出すものと違います (例: %1)。
このままでは古い定義がパッケージに入ります。先に書き出しますか？</source>
        <translation>
            <numerusform>%n definition file differs from what the project&apos;s values write now (%1).
As it is, the old definition goes into the package. Write the files first?</numerusform>
            <numerusform>%n definition files differ from what the project&apos;s values write now (for example %1).
As they are, the old definitions go into the package. Write the files first?</numerusform>
        </translation>
    </message>
    <message>
        <source>内容...</source>
        <translation>Contents...</translation>
    </message>
    <message>
        <source>%1 に入っているファイル: %2 個</source>
        <translation>Files in %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>パッケージに入れなかったもの: %n 件</source>
        <translation>
            <numerusform>Left out of the package: %n item</numerusform>
            <numerusform>Left out of the package: %n items</numerusform>
        </translation>
    </message>
    <message>
        <source>内部アクセサリ名 %1 → %2</source>
        <translation>Internal name %1 → %2</translation>
    </message>
    <message>
        <source>アクセ種類 %1 → %2</source>
        <translation>Type %1 → %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>今回は書き出さないトラック (アクセ種類のフォルダがない): %1</source>
        <translation>Trucks this run leaves out (no folder for the type): %1</translation>
    </message>
    <message>
        <source>このプロジェクト (まだ保存していません) の記録によると</source>
        <translation>According to the record of this project (not saved yet)</translation>
    </message>
    <message>
        <source>このプロジェクト「%1」の記録によると</source>
        <translation>According to the record of this project &quot;%1&quot;</translation>
    </message>
    <message numerus="yes">
        <source>%1、ベースパス %2 の次の %n 個のファイルは前の実行で書き出したもので、今回は書き出しません。どれも書き出したときのままで、ほかの定義ファイルからも使われていません。残すとパッケージに入り、ゲームにも出ます。
%3

はい: 書き出しのあとで削除します。
いいえ: 削除せずに残し、書き出します。
キャンセル: 何も書き出さず、何も削除しません。</source>
        <translation>
            <numerusform>%1, the %n file below in the base folder %2 was written by an earlier run, and this run does not write it. It is as it was written, and no other definition file uses it. Kept, it goes into the package and shows in the game.
%3

Yes: remove it once the files are written.
No: keep it, and write the files.
Cancel: write nothing and remove nothing.</numerusform>
            <numerusform>%1, the %n files below in the base folder %2 were written by an earlier run, and this run does not write them. They are as they were written, and no other definition file uses them. Kept, they go into the package and show in the game.
%3

Yes: remove them once the files are written.
No: keep them, and write the files.
Cancel: write nothing and remove nothing.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>プロジェクトの今の値と違う定義ファイル %n 個を、そのままパッケージに入れました。</source>
        <translation>
            <numerusform>%n definition file that differs from the project&apos;s values went into the package as it is.</numerusform>
            <numerusform>%n definition files that differ from the project&apos;s values went into the package as they are.</numerusform>
        </translation>
    </message>
    <message>
        <source>車内ビュー(&amp;C)…</source>
        <translation>&amp;Cabin view…</translation>
    </message>
    <message>
        <source>defを作るアクセサリの種類</source>
        <translation>Accessory type</translation>
    </message>
    <message>
        <source>パッケージ作成とMODフォルダへのインストール(&amp;I)…</source>
        <translation>Pack and &amp;install into the mod folder…</translation>
    </message>
    <message>
        <source>ゲームのMODフォルダを選択してください</source>
        <translation>Select the game&apos;s mod folder</translation>
    </message>
    <message>
        <source>MODフォルダにインストールしました。
%1</source>
        <translation>Installed into the mod folder.
%1</translation>
    </message>
    <message>
        <source>MODフォルダのファイルは置き換えませんでした。</source>
        <translation>The file in the mod folder was not replaced.</translation>
    </message>
    <message>
        <source>MODフォルダを開く</source>
        <translation>Open mod folder</translation>
    </message>
    <message>
        <source>MODフォルダにはインストールできませんでした。パッケージは上の場所にあります。
%1</source>
        <translation>The package could not be installed into the mod folder; it is where it says above.
%1</translation>
    </message>
    <message>
        <source>使い方ガイド(&amp;G)</source>
        <translation>&amp;Guide</translation>
    </message>
    <message numerus="yes">
        <source>書き出す前の確認で見つかった問題: %n 件
このまま書き出しますか？</source>
        <translation>
            <numerusform>The checks before writing found a problem.
Write the files all the same?</numerusform>
            <numerusform>The checks before writing found %n problems.
Write the files all the same?</numerusform>
        </translation>
    </message>
    <message>
        <source>上限 %1</source>
        <translation>At most %1</translation>
    </message>
    <message>
        <source>%1 文字まで</source>
        <translation>%1 characters at most</translation>
    </message>
    <message>
        <source>%1 から %2 まで</source>
        <translation>From %1 to %2</translation>
    </message>
    <message numerus="yes">
        <source>パッケージ作成前の確認で見つかった問題: %n 件
このまま作成しますか？</source>
        <translation>
            <numerusform>The checks before packing found a problem.
Pack all the same?</numerusform>
            <numerusform>The checks before packing found %n problems.
Pack all the same?</numerusform>
        </translation>
    </message>
    <message>
        <source>このプロジェクトのゲーム: %1
ゲームはツールメニューで切り替えます</source>
        <translation>The project&apos;s game: %1
Switch games in the Tools menu</translation>
    </message>
    <message>
        <source>ゲームのアーカイブを読み込んでいます…</source>
        <translation>Reading the game&apos;s archives…</translation>
    </message>
    <message>
        <source>MODフォルダを探しています…</source>
        <translation>Looking for the mod folder…</translation>
    </message>
    <message>
        <source>アクセサリ(&amp;Y)</source>
        <translation>Accessor&amp;ies</translation>
    </message>
    <message>
        <source>プロジェクトのアクセサリ。選んだものを右で編集します</source>
        <translation>The accessories of the project. The one selected is edited on the right</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>複製</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>名前の変更</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>上へ</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下へ</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>基本</source>
        <translation>Basics</translation>
    </message>
    <message>
        <source>種類と外装</source>
        <translation>Kind and exterior</translation>
    </message>
    <message>
        <source>ユニットの種類</source>
        <translation>Unit kind</translation>
    </message>
    <message>
        <source>ユニット名のトークン</source>
        <translation>Unit name token</translation>
    </message>
    <message>
        <source>空なら内部アクセサリ名</source>
        <translation>Empty: the internal name</translation>
    </message>
    <message>
        <source>外装モデル</source>
        <translation>Exterior model</translation>
    </message>
    <message>
        <source>外装モデル(UK)</source>
        <translation>Exterior model (UK)</translation>
    </message>
    <message>
        <source>1行に1つ</source>
        <translation>One a line</translation>
    </message>
    <message>
        <source>吊り下げ玩具 (physics_toy_data)</source>
        <translation>Hanging toy (physics_toy_data)</translation>
    </message>
    <message>
        <source>物理</source>
        <translation>Physics</translation>
    </message>
    <message>
        <source>トラックごとの値</source>
        <translation>Values per truck</translation>
    </message>
    <message>
        <source>対象のトラック</source>
        <translation>Trucks</translation>
    </message>
    <message>
        <source>すべてのトラック</source>
        <translation>Every truck</translation>
    </message>
    <message>
        <source>選んだトラックだけ</source>
        <translation>Only the chosen trucks</translation>
    </message>
    <message>
        <source>選んだトラック以外</source>
        <translation>All but the chosen trucks</translation>
    </message>
    <message>
        <source>選んだセルに設定する値</source>
        <translation>Value for the selected cells</translation>
    </message>
    <message>
        <source>選んだセルに設定</source>
        <translation>Set for selected cells</translation>
    </message>
    <message>
        <source>アクセサリの値に戻す</source>
        <translation>Back to the accessory&apos;s value</translation>
    </message>
    <message>
        <source>アクセサリを追加(&amp;A)</source>
        <translation>&amp;Add accessory</translation>
    </message>
    <message>
        <source>アクセサリを複製(&amp;D)</source>
        <translation>&amp;Duplicate accessory</translation>
    </message>
    <message>
        <source>アクセサリを削除(&amp;R)</source>
        <translation>&amp;Remove accessory</translation>
    </message>
    <message>
        <source>名前の変更(&amp;N)</source>
        <translation>Re&amp;name</translation>
    </message>
    <message>
        <source>上へ移動(&amp;U)</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>下へ移動(&amp;W)</source>
        <translation>Move do&amp;wn</translation>
    </message>
    <message>
        <source>アクセサリの値に戻す(&amp;R)</source>
        <translation>&amp;Reset to the accessory&apos;s value</translation>
    </message>
    <message>
        <source>車内のアクセサリ (これまでの種類)</source>
        <translation>An accessory of the cabin (the kind of earlier versions)</translation>
    </message>
    <message>
        <source>車内にも車外にも付くアクセサリ</source>
        <translation>An accessory of the cabin or the outside</translation>
    </message>
    <message>
        <source>画面のアクセサリ (ui_path などのキー)</source>
        <translation>A screen (ui_path and its keys)</translation>
    </message>
    <message>
        <source>布をゲームが動かす旗 (physics_patch_data、unlock なし)</source>
        <translation>A flag whose cloth the game moves (physics_patch_data, no unlock)</translation>
    </message>
    <message>
        <source>このトラックだけの値</source>
        <translation>A value of this truck only</translation>
    </message>
    <message>
        <source>アクセサリ %1 をプロジェクトから削除しますか？</source>
        <translation>Remove the accessory %1 from the project?</translation>
    </message>
    <message>
        <source>トラック</source>
        <translation>Truck</translation>
    </message>
    <message>
        <source>このアクセサリはこのトラックには書き出しません</source>
        <translation>This accessory is not written for this truck</translation>
    </message>
    <message>
        <source>「%1」は %2 の値になりません。</source>
        <translation>&quot;%1&quot; is not a value of %2.</translation>
    </message>
    <message>
        <source>物理 (%1)</source>
        <translation>Physics (%1)</translation>
    </message>
    <message>
        <source>プロジェクトにもうないアクセサリ (%1)</source>
        <translation>An accessory no longer in the project (%1)</translation>
    </message>
    <message>
        <source>アクセサリ %1</source>
        <translation>Accessory %1</translation>
    </message>
    <message>
        <source>今回は書き出さないトラック: %1</source>
        <translation>Trucks this run leaves out: %1</translation>
    </message>
    <message>
        <source>MODを読み込む(&amp;I)…</source>
        <translation>&amp;Import mod…</translation>
    </message>
    <message>
        <source>読み込んだ MOD のプロジェクトファイルを指定してください</source>
        <translation>Choose the project file for the imported mod</translation>
    </message>
    <message>
        <source>MOD を読み込みました。</source>
        <translation>The mod was imported.</translation>
    </message>
</context>
<context>
    <name>MakeFolders</name>
    <message>
        <source>フォルダ &quot;%1&quot; を作成できません。%2</source>
        <translation>Cannot create folder &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>すべてはい(&amp;A)</source>
        <translation>Yes to &amp;All</translation>
    </message>
    <message>
        <source>すべていいえ(&amp;O)</source>
        <translation>N&amp;o to All</translation>
    </message>
</context>
<context>
    <name>ModChecks</name>
    <message>
        <source>表示名</source>
        <translation>Display name</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>バージョン</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>カテゴリ</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>対応するゲームのバージョン</source>
        <translation>Compatible game versions</translation>
    </message>
    <message>
        <source>必要な DLC</source>
        <translation>Required DLCs</translation>
    </message>
    <message>
        <source>MOD の表示名 (DisplayName) が空です。ゲームの MOD マネージャーに名前が出ません。MOD 情報で表示名を入れるか、メニュー名 (MenuName) を入れてください。</source>
        <translation>The mod&apos;s display name (DisplayName) is empty, so the game&apos;s mod manager shows no name. Enter a display name in the mod details, or a menu name (MenuName).</translation>
    </message>
    <message>
        <source>ベースパス %1 の下に、このアクセサリの定義ファイル (def/vehicle/truck/&lt;トラック&gt;/accessory/%2/%3.sii) がまだありません。先に「実行」で書き出してください。</source>
        <translation>The base folder %1 holds no definition file of this accessory (def/vehicle/truck/&lt;truck&gt;/accessory/%2/%3.sii) yet. Write them with &quot;Write files&quot; first.</translation>
    </message>
    <message>
        <source>%1 の「%2」に二重引用符 (&quot;) があります。manifest.sii の文字列がそこで終わってしまい、ゲームは MOD を一覧に出せません。二重引用符を取り除くか、「」などの別の文字に替えてください。</source>
        <translation>%1 &quot;%2&quot; holds a double quote (&quot;). The string in manifest.sii would end there, and the game could not list the mod. Remove the double quote or use another character, such as &apos;.</translation>
    </message>
    <message>
        <source>%1 の「%2」に改行やタブなどの制御文字があります。manifest.sii の文字列には入れられません。その文字を取り除いてください。</source>
        <translation>%1 &quot;%2&quot; holds a control character such as a line break or a tab, which a string in manifest.sii cannot hold. Remove the character.</translation>
    </message>
    <message>
        <source>MOD のカテゴリ「%1」はゲームの知っているカテゴリではありません。知られているのは %2 です。ゲームはこのカテゴリで MOD を絞り込めないかもしれません。</source>
        <translation>The mod category &quot;%1&quot; is not one the game is known to have; the known ones are %2. The game may not filter mods by this category.</translation>
    </message>
    <message>
        <source>MOD のカテゴリが %1 個あります。ゲームが読むのは最初の %2 個 (%3) だけで、manifest.sii にもそれだけを書きます。</source>
        <translation>The mod has %1 categories. The game reads only the first %2 (%3), and only those are written to manifest.sii.</translation>
    </message>
    <message>
        <source>ベースパスにある %1 は %2 × %3 の JPEG ではありません (%4 × %5, %6)。ゲームの MOD マネージャーに正しく出ないことがあります。MOD 情報で画像を選べば、その大きさの JPEG にして書き出します。</source>
        <translation>%1 in the base folder is not a %2 × %3 JPEG (%4 × %5, %6). The game&apos;s mod manager may not show it correctly. Choose a picture in the mod details, and it is written as a JPEG of that size.</translation>
    </message>
    <message>
        <source>形式不明</source>
        <translation>unknown format</translation>
    </message>
    <message>
        <source>「%1」の名前に \ か制御文字があります。パッケージの中では別のパスになってしまうため、入れられません。名前を直してください。</source>
        <translation>The name &quot;%1&quot; holds a \ or a control character. Inside the package it would be another path, so it cannot be packed. Rename it.</translation>
    </message>
    <message>
        <source>「%1」の名前に大文字か空白があります。ゲームのパスは小文字で、このままではゲームから見つからないことがあります。小文字にして、空白は _ などに替えてください。</source>
        <translation>The name &quot;%1&quot; holds upper-case letters or blanks. Game paths are lower case, and the game may not find it. Use lower case, and replace blanks with _ or the like.</translation>
    </message>
    <message>
        <source>ほかに %1 個のファイルやフォルダの名前に大文字か空白があります。</source>
        <translation>The names of %1 more files or folders hold upper-case letters or blanks.</translation>
    </message>
    <message>
        <source>ほか %1 台</source>
        <translation>%1 more</translation>
    </message>
    <message>
        <source>ベースパス %1 の下に、プロジェクトのアクセサリの定義ファイル (def/vehicle/truck/&lt;トラック&gt;/accessory/&lt;スロット&gt;/&lt;ファイル名&gt;.sii) がまだひとつもありません。先に「実行」で書き出してください。</source>
        <translation>The base folder %1 holds no definition file of any accessory of the project (def/vehicle/truck/&lt;truck&gt;/accessory/&lt;slot&gt;/&lt;file name&gt;.sii) yet. Write them with &quot;Write files&quot; first.</translation>
    </message>
    <message>
        <source>%1: ベースパス %2 の下にこのアクセサリの定義ファイル (def/vehicle/truck/&lt;トラック&gt;/accessory/%1.sii) がないため、このアクセサリは MOD に入りません。「実行」で書き出してください。</source>
        <translation>%1: the base folder %2 holds no definition file of this accessory (def/vehicle/truck/&lt;truck&gt;/accessory/%1.sii), so the mod goes without it. Write them with &quot;Write files&quot;.</translation>
    </message>
    <message>
        <source>%1 はトラック %2 には付けない設定ですが、そのトラックの定義ファイルがベースパスにあり、パッケージに入ります。ゲームではそのトラックにも出ます。そのファイルを消すか、付けるトラックを見直してください。</source>
        <translation>%1 is set not to go on the trucks %2, but the base folder holds its definition files for them, and they go into the package: in the game it shows on those trucks too. Remove those files, or check the trucks it goes on.</translation>
    </message>
</context>
<context>
    <name>ModDetailsDialog</name>
    <message>
        <source>MOD情報</source>
        <translation>Mod details</translation>
    </message>
    <message>
        <source>表示名(&amp;N)</source>
        <translation>Display &amp;name</translation>
    </message>
    <message>
        <source>作者(&amp;U)</source>
        <translation>A&amp;uthor</translation>
    </message>
    <message>
        <source>バージョン(&amp;V)</source>
        <translation>&amp;Version</translation>
    </message>
    <message>
        <source>カテゴリー(&amp;C)</source>
        <translation>&amp;Categories</translation>
    </message>
    <message>
        <source>画像(&amp;P)</source>
        <translation>&amp;Picture</translation>
    </message>
    <message>
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>対応バージョン(&amp;G)</source>
        <translation>Compatible &amp;game versions</translation>
    </message>
    <message>
        <source>必要なDLC(&amp;L)</source>
        <translation>Required D&amp;LCs</translation>
    </message>
    <message>
        <source>説明(&amp;D)</source>
        <translation>&amp;Description</translation>
    </message>
    <message>
        <source>MODの画像を選択してください</source>
        <translation>Select the mod&apos;s picture</translation>
    </message>
    <message>
        <source>画像なし</source>
        <translation>No picture</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>The language of the description: every player, or the players of one language of the game</source>
        <translation>The language of the description: every player, or the players of one language of the game</translation>
    </message>
    <message>
        <source>インストール</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>（見つかりません。インストールのときに選びます）</source>
        <translation>(not found; chosen when installing)</translation>
    </message>
    <message>
        <source>MODフォルダ(&amp;M)</source>
        <translation>&amp;Mod folder</translation>
    </message>
    <message>
        <source>インストール先のMODフォルダを選択してください</source>
        <translation>Choose the mod folder to install into</translation>
    </message>
    <message>
        <source>このゲームのMODフォルダ。パッケージをここにインストールし、トラック一覧… も MOD のトラックをここから読みます。トラック一覧… のMODフォルダと同じ設定です。空のときは見つかったフォルダを使います。</source>
        <translation>The game&apos;s mod folder. Packages are installed here, and Trucks… reads mods&apos; trucks from here. It is the same setting as the mod folder in Trucks…. When empty, the folder found is used.</translation>
    </message>
</context>
<context>
    <name>ModIcon</name>
    <message>
        <source>アイコンを JPEG で書き出せません。%1</source>
        <translation>Cannot write the icon as a JPEG. %1</translation>
    </message>
</context>
<context>
    <name>ModImport</name>
    <message>
        <source>MOD &quot;%1&quot; がありません。</source>
        <translation>The mod &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>MOD のフォルダはそのままベースパスになるため、展開先は指定できません。</source>
        <translation>A mod folder becomes the base folder as it is: it takes no folder to unpack into.</translation>
    </message>
    <message>
        <source>まとめられた MOD &quot;%1&quot; を展開するフォルダを指定してください。</source>
        <translation>Choose the folder to unpack the packed mod &quot;%1&quot; into.</translation>
    </message>
    <message>
        <source>MOD &quot;%1&quot; には def/vehicle/truck/*/accessory/*/ のアクセサリがありません。</source>
        <translation>The mod &quot;%1&quot; holds no accessory in def/vehicle/truck/*/accessory/*/.</translation>
    </message>
</context>
<context>
    <name>ModInstall</name>
    <message>
        <source>MOD フォルダ &quot;%1&quot; がありません。</source>
        <translation>The mod folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>ほかのプログラムがこのファイルを開いています。ゲームが起動していれば終了してから、もう一度インストールしてください。</source>
        <translation>Another program holds this file open. If the game is running, quit it and install again.</translation>
    </message>
</context>
<context>
    <name>ModPacker</name>
    <message>
        <source>ベースパス &quot;%1&quot; のフォルダがありません。</source>
        <translation>The base folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>ベースパス &quot;%1&quot; には親フォルダがないので、パッケージ (.scs) の置き場所が決まりません。</source>
        <translation>The base folder &quot;%1&quot; has no parent folder, so there is no place for the package (.scs).</translation>
    </message>
</context>
<context>
    <name>ModRootFiles</name>
    <message>
        <source>manifest.sii の %1 が名指す「%2」はパッケージに入りません (%3)。ゲームの MOD マネージャーに出ません。</source>
        <translation>&quot;%2&quot;, which the %1 of manifest.sii names, stays out of the package (%3). The game&apos;s mod manager will not show it.</translation>
    </message>
    <message>
        <source>manifest.sii の %1 が名指す「%2」が MOD のフォルダにありません。ゲームの MOD マネージャーに出ません。ファイルを置くか、manifest.sii を直してください。</source>
        <translation>&quot;%2&quot;, which the %1 of manifest.sii names, is not in the mod&apos;s folder. The game&apos;s mod manager will not show it. Put the file there or correct manifest.sii.</translation>
    </message>
</context>
<context>
    <name>ModUnpack</name>
    <message>
        <source>&quot;%1&quot; のフォルダ &quot;%2&quot; には一覧がないため、すべてのファイルを展開できません。</source>
        <translation>The folder &quot;%2&quot; of &quot;%1&quot; has no listing, so not every file can be unpacked.</translation>
    </message>
    <message>
        <source>展開先 &quot;%1&quot; は空のフォルダか、まだないフォルダにしてください。</source>
        <translation>The folder to unpack into, &quot;%1&quot;, must be empty or not exist yet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; のフォルダ &quot;%2&quot; にある名前 &quot;%3&quot; は、展開先のフォルダの外を指すか、ファイル名にならないため、展開できません。</source>
        <translation>The name &quot;%3&quot; in the folder &quot;%2&quot; of &quot;%1&quot; leads outside the folder it is unpacked into, or is no file name, so the mod cannot be unpacked.</translation>
    </message>
</context>
<context>
    <name>OtherGameCheck</name>
    <message>
        <source>%1 ほか %2 台</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>ベースパスには %1 のトラックのアクセサリ定義があります (%2)。このプロジェクトのゲームは %3 です。%3 の定義をこの MOD に書き出してよいか確かめてください (ゲームはツールメニューで切り替えます)。</source>
        <translation>The base folder holds accessory definitions for %1 trucks (%2), and this project is for %3. Make sure the %3 definitions belong in this mod (the Tools menu switches the game).</translation>
    </message>
</context>
<context>
    <name>PackGame</name>
    <message>
        <source>ゲームを読み込むためのメモリが足りません。</source>
        <translation>There is not enough memory to read the game.</translation>
    </message>
</context>
<context>
    <name>PackageContents</name>
    <message>
        <source>フォルダ &quot;%1&quot; を読み込めません。</source>
        <translation>Cannot read the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>名前が「.」で始まる隠しファイル・フォルダです</source>
        <translation>a hidden file or folder, its name starting with &quot;.&quot;</translation>
    </message>
    <message>
        <source>Trinketeer のプロジェクトファイルです</source>
        <translation>a Trinketeer project file</translation>
    </message>
    <message>
        <source>アーカイブ (.scs, .zip, .7z, .rar) です</source>
        <translation>an archive (.scs, .zip, .7z, .rar)</translation>
    </message>
    <message>
        <source>ルートにあるファイルです。ルートに入るのは manifest.sii とそれが名指すファイルだけです</source>
        <translation>a file at the root, where only manifest.sii and the files it names go in</translation>
    </message>
    <message>
        <source>ファイルでもフォルダでもありません (リンク切れなど)</source>
        <translation>neither a file nor a folder (a broken link or the like)</translation>
    </message>
    <message>
        <source>それを含むフォルダへのリンクです</source>
        <translation>a link to a folder that holds it</translation>
    </message>
    <message>
        <source>トラック一覧の空行のために書き出されたファイルで、ゲームは読めません</source>
        <translation>written for a blank line of the truck list; the game cannot read it</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>トラック(&amp;T)</source>
        <translation>&amp;Truck</translation>
    </message>
    <message>
        <source>The truck whose definition file is shown</source>
        <translation>The truck whose definition file is shown</translation>
    </message>
    <message>
        <source>The file exactly as it will be written</source>
        <translation>The file exactly as it will be written</translation>
    </message>
    <message>
        <source>書き出す前の確認</source>
        <translation>Checks before writing</translation>
    </message>
    <message>
        <source>書き出されません: %1</source>
        <translation>Not written: %1</translation>
    </message>
    <message>
        <source>書き出し先: %1</source>
        <translation>Written to: %1</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>問題は見つかりませんでした。</source>
        <translation>The checks found nothing.</translation>
    </message>
    <message>
        <source>トラック一覧が空です。書き出すファイルはありません。</source>
        <translation>The truck list is empty: there is no file to write.</translation>
    </message>
    <message>
        <source>定義ファイルのほかに書き出すファイル</source>
        <translation>Files written besides the definitions</translation>
    </message>
    <message>
        <source>The icon&apos;s files made from its picture and the name&apos;s locale files</source>
        <translation>The icon&apos;s files made from its picture and the name&apos;s locale files</translation>
    </message>
    <message>
        <source>ありません (アイコンの画像も名前の翻訳もありません)</source>
        <translation>None (no picture for the icon, no translations of the name)</translation>
    </message>
    <message>
        <source>メニューに出る名前 (%1): %2</source>
        <translation>Name in the menu (%1): %2</translation>
    </message>
    <message>
        <source>アクセサリ(&amp;A)</source>
        <translation>&amp;Accessory</translation>
    </message>
    <message>
        <source>このアクセサリを書き出すトラックがありません。</source>
        <translation>No truck of the list gets this accessory.</translation>
    </message>
</context>
<context>
    <name>ProjectAccessories</name>
    <message>
        <source>プロジェクトのアクセサリは %1 個ありますが、1 つのプロジェクトに入るのは %2 個までのため、最初の %2 個だけを読み込みました。</source>
        <translation>The project has %1 accessories, but a project holds at most %2, so only the first %2 were read.</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>古いプロジェクトデータなので、一部設定が欠損している場合があります。
新たに保存して下さい。</source>
        <translation>This project is in an old format, so some settings may be missing.
Please save it again.</translation>
    </message>
    <message>
        <source>プロジェクトファイルが無効です。</source>
        <translation>The project file is not valid.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は整数ではありません</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>ファイル &quot;%1&quot; はプロジェクトファイルではありません。プロジェクトの項目 ([ProjectFormat]、[Data1] など) がひとつもありません。</source>
        <translation>The file &quot;%1&quot; is not a project file: it holds none of the sections of a project ([ProjectFormat], [Data1] and the others).</translation>
    </message>
    <message>
        <source>このプロジェクトは新しい版の Trinketeer で保存されています (リビジョン %1)。この版が知っている設定だけを読み込みました。保存するとリビジョン %2 として書き込まれ、この版が知らない設定は失われることがあります。</source>
        <translation>This project was saved by a newer version of Trinketeer (revision %1). Only the settings this version knows were read. Saving writes it as revision %2, and what this version does not know may be lost.</translation>
    </message>
    <message>
        <source>%1 (%2) の値「%3」は 0～%4 の範囲外のため、%5 にしました。</source>
        <translation>%1 (%2): the value “%3” is outside 0 to %4 and was read as %5.</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>ファイル &quot;%1&quot; を開けません。%2</source>
        <translation>Cannot open file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>ファイル &quot;%1&quot; を作成できません。%2</source>
        <translation>Cannot create file &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>トラック一覧にトラックが1台もないため、何も書き出しませんでした。
トラックIDを1行に1つずつ、次のファイルに書いてください:
%1</source>
        <translation>The truck list holds no truck, so nothing was written.
Put truck ids, one per line, into:
%1</translation>
    </message>
    <message>
        <source>前回のプロジェクト「%1」が見つかりません。
新しいプロジェクトで始めます。元のファイルはそのまま残ります。</source>
        <translation>The last project “%1” cannot be found.
Trinketeer starts with a new project; the file itself is left as it is.</translation>
    </message>
    <message>
        <source>インストールされたゲームを読めないため、定義が名指すファイルがゲームにあるかどうか確かめられません: %1</source>
        <translation>The installed game cannot be read, so whether the files the definitions name are in the game is not checked: %1</translation>
    </message>
    <message>
        <source>ゲームのトラックをまだ読み込んでいません。</source>
        <translation>The game&apos;s trucks have not been read yet.</translation>
    </message>
    <message numerus="yes">
        <source>前の実行のファイルを %n 個削除しました。</source>
        <translation>
            <numerusform>Removed %n file an earlier run wrote.</numerusform>
            <numerusform>Removed %n files an earlier run wrote.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>前の実行のファイル %n 個は削除せずに残しました。</source>
        <translation>
            <numerusform>Kept %n file an earlier run wrote.</numerusform>
            <numerusform>Kept %n files an earlier run wrote.</numerusform>
        </translation>
    </message>
    <message>
        <source>インストールされたゲームが見つからないため、車内を確かめられません。ゲームのフォルダを指定してください。</source>
        <translation>The installed game cannot be found, so the cabins cannot be checked. Give the game&apos;s folder.</translation>
    </message>
    <message>
        <source>アクセサリ「%1」はプロジェクトにありません。プロジェクトのアクセサリ: %2</source>
        <translation>The project has no accessory “%1”. Its accessories: %2</translation>
    </message>
    <message>
        <source>1 つのプロジェクトに入るアクセサリは %1 個までです。</source>
        <translation>A project holds at most %1 accessories.</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>設定ファイル &quot;%1&quot; は UTF-8 ではないため読み込めません。
UTF-8 で保存し直すか、このファイルを削除して初期設定で始めてください。</source>
        <translation>The settings file &quot;%1&quot; is not UTF-8 and cannot be read.
Save it as UTF-8, or delete it to start afresh with the default settings.</translation>
    </message>
</context>
<context>
    <name>TranslationsDialog</name>
    <message>
        <source>名前の翻訳</source>
        <translation>Translations of the name</translation>
    </message>
    <message>
        <source>言語ごとに、トラックカスタムメニューに出すアイテム名を入力します。1つでも入力すると、定義の name はローカライズキーになり、実行でゲームの全43言語のフォルダにロケールファイルを書き出します。</source>
        <translation>Type the item name for the truck customisation menu per language. With at least one, the definition&apos;s name becomes a localisation key, and a run writes a locale file into every one of the game&apos;s 43 language folders.</translation>
    </message>
    <message>
        <source>The item name per language of the game</source>
        <translation>The item name per language of the game</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>名前が空の言語では、プレイヤーにはメニュー名が表示されます。</source>
        <translation>Players of a language without a name see the menu name.</translation>
    </message>
    <message>
        <source>名前が空の言語では、プレイヤーにはメニュー名「%1」が表示されます。</source>
        <translation>Players of a language without a name see the menu name &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>名前のキー「%1」は MOD の言語ファイルのまま残します。実行はロケールファイルを書かず、MOD の言語ファイルも書き換えません。名前を変えるには MOD の言語ファイルを編集してください。</source>
        <translation>The name&apos;s key “%1” stays in the mod&apos;s own locale files: a run writes no locale file and never rewrites the mod&apos;s. To change the name, edit the mod&apos;s locale files.</translation>
    </message>
</context>
<context>
    <name>TruckDataUpdate</name>
    <message>
        <source>Trucks.txtデータをダウンロードしています。</source>
        <translation>Downloading the Trucks.txt data.</translation>
    </message>
    <message>
        <source>Trucks.txtデータの更新が完了しました。</source>
        <translation>The Trucks.txt data has been updated.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; を取得できません。答えがトラック一覧ではないため、Trucks.txt は前のまま使います: %2</source>
        <translation>Cannot fetch &quot;%1&quot;. The answer is no truck list, so Trucks.txt stays as it was: %2</translation>
    </message>
    <message>
        <source>中身がありません。</source>
        <translation>it is empty.</translation>
    </message>
    <message>
        <source>テキストではありません。</source>
        <translation>it is not text.</translation>
    </message>
    <message>
        <source>HTML などのマークアップを含んでいます。</source>
        <translation>it holds markup such as HTML.</translation>
    </message>
</context>
<context>
    <name>TrucksDialog</name>
    <message>
        <source>トラック一覧</source>
        <translation>Trucks</translation>
    </message>
    <message>
        <source>トラックの出どころ</source>
        <translation>Where the trucks come from</translation>
    </message>
    <message>
        <source>トラック一覧ファイル</source>
        <translation>Truck list files</translation>
    </message>
    <message>
        <source>インストールされたゲーム (とユーザーのトラック一覧)</source>
        <translation>The installed game (and the user&apos;s truck list)</translation>
    </message>
    <message>
        <source>ゲームのフォルダ:</source>
        <translation>Game folder:</translation>
    </message>
    <message>
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Steam から探す</source>
        <translation>Find through Steam</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>出どころ</source>
        <translation>From</translation>
    </message>
    <message>
        <source>アクセ種類のフォルダ</source>
        <translation>Accessory type folder</translation>
    </message>
    <message>
        <source>再読み込み</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>ゲーム</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>DLC (%1)</source>
        <translation>DLC (%1)</translation>
    </message>
    <message>
        <source>空欄なら Steam のライブラリから探します</source>
        <translation>Empty: looked up in Steam&apos;s libraries</translation>
    </message>
    <message>
        <source>トラック一覧ファイル (%1 と %2)</source>
        <translation>Truck list files (%1 and %2)</translation>
    </message>
    <message>
        <source>インストールされたゲーム (と %1)</source>
        <translation>The installed game (and %1)</translation>
    </message>
    <message>
        <source>トラック一覧 - %1</source>
        <translation>Trucks - %1</translation>
    </message>
    <message>
        <source>読み込み中…</source>
        <translation>Reading…</translation>
    </message>
    <message numerus="yes">
        <source>%n台</source>
        <translation>
            <numerusform>%n truck</numerusform>
            <numerusform>%n trucks</numerusform>
        </translation>
    </message>
    <message>
        <source>あり</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>no</translation>
    </message>
    <message>
        <source>ゲームのフォルダを選んでください</source>
        <translation>Choose the game folder</translation>
    </message>
    <message>
        <source>アクセ種類「%1」のフォルダ</source>
        <translation>Folder for &quot;%1&quot;</translation>
    </message>
    <message>
        <source>読み込みを中止</source>
        <translation>Stop reading</translation>
    </message>
    <message>
        <source>Workshop (%1)</source>
        <translation>Workshop (%1)</translation>
    </message>
    <message>
        <source>Workshop</source>
        <translation>Workshop</translation>
    </message>
    <message>
        <source>読み込みを中止します。選び直すと、読み込み中のものは中止されます。</source>
        <translation>Stops the reading. A new choice also stops the reading under way.</translation>
    </message>
    <message>
        <source>読み込み中… %1%</source>
        <translation>Reading… %1%</translation>
    </message>
    <message>
        <source>読み込みを中止しました。「再読み込み」でもう一度読み込みます。</source>
        <translation>The reading was stopped. Reload reads the game again.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>ほか %n 件</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>読み込んだフォルダ:
%1</source>
        <translation>Folders read:
%1</translation>
    </message>
    <message>
        <source>ユーザーの一覧 (%1)</source>
        <translation>User&apos;s list (%1)</translation>
    </message>
    <message>
        <source>一覧 (%1)</source>
        <translation>List (%1)</translation>
    </message>
    <message>
        <source>MOD フォルダ:</source>
        <translation>Mod folder:</translation>
    </message>
    <message>
        <source>MOD フォルダを選んでください</source>
        <translation>Choose the mod folder</translation>
    </message>
    <message>
        <source>MOD フォルダ</source>
        <translation>Mod folder</translation>
    </message>
    <message>
        <source>MOD のトラックも含める (MOD フォルダと Workshop)</source>
        <translation>Include the mods (the mod folder and the Workshop)</translation>
    </message>
    <message>
        <source>空欄ならゲームの MOD フォルダと Workshop</source>
        <translation>Empty: the game&apos;s mod folder and the Workshop</translation>
    </message>
    <message>
        <source>このトラックにはアクセ種類「%1」の取り付け位置がないため、アクセサリは表示されません。種類を替えるか、書き出すときに「種類のあるトラックだけ」を選んでこのトラックを外してください。</source>
        <translation>This truck has no place for the type “%1”, so the accessory will not show on it. Choose another type, or leave the truck out with “Only the trucks that have it” when the files are written.</translation>
    </message>
    <message>
        <source>MOD (%1)</source>
        <translation>mod (%1)</translation>
    </message>
    <message>
        <source>このゲームのMODフォルダ。MOD のトラックをここから読み、パッケージもここにインストールします。ツール → MOD情報… のMODフォルダと同じ設定です。空のときは見つかったフォルダを使います。</source>
        <translation>The game&apos;s mod folder. Mods&apos; trucks are read from here, and packages are installed here. It is the same setting as the mod folder in Tools → Mod details…. When empty, the folder found is used.</translation>
    </message>
</context>
<context>
    <name>UnitKinds</name>
    <message>
        <source>数値 (例: 0.35)</source>
        <translation>number (for example 0.35)</translation>
    </message>
    <message>
        <source>2つの数値の組 (例: (512, 256))</source>
        <translation>pair of numbers (for example (512, 256))</translation>
    </message>
    <message>
        <source>3つの数値の組 (例: (0.0, -0.008, 0.0))</source>
        <translation>triple of numbers (for example (0.0, -0.008, 0.0))</translation>
    </message>
    <message>
        <source>二重引用符と制御文字のない文字列</source>
        <translation>string without double quotes and control characters</translation>
    </message>
    <message>
        <source>a～z・0～9・_ の12文字以内の名前</source>
        <translation>name of at most 12 characters of a–z, 0–9 and _</translation>
    </message>
</context>
<context>
    <name>UnitNamesInBase</name>
    <message>
        <source>ユニット名「%1」を、%2 (%3) が書き出す %4 と、ベースパスにすでにある %5 の両方が宣言します。ユニット名が重なると、ゲームは MOD 全体を読み込めません。トークンか種類を変えるか、%5 を確かめてください。</source>
        <translation>The unit name “%1” is declared both by %4, which %2 (%3) writes, and by %5, which is in the base folder already. With a unit name twice the game cannot load the whole mod. Change the token or the type, or look at %5.</translation>
    </message>
    <message numerus="yes">
        <source>ユニット名「%1」を、%2 (%3) が書き出す %4 と、ベースパスにすでにある %5 の両方が宣言します。ほかに %n 台のトラックで同じように重なります。ユニット名が重なると、ゲームは MOD 全体を読み込めません。トークンか種類を変えるか、%5 を確かめてください。</source>
        <translation>
            <numerusform>The unit name “%1” is declared both by %4, which %2 (%3) writes, and by %5, which is in the base folder already; the same happens on %n more truck. With a unit name twice the game cannot load the whole mod. Change the token or the type, or look at %5.</numerusform>
            <numerusform>The unit name “%1” is declared both by %4, which %2 (%3) writes, and by %5, which is in the base folder already; the same happens on %n more trucks. With a unit name twice the game cannot load the whole mod. Change the token or the type, or look at %5.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>トラックデータのアップデート</source>
        <translation>Truck data update</translation>
    </message>
</context>
<context>
    <name>Workshop</name>
    <message>
        <source>Workshop のアイテム %1 の versions.sii を読めません: %2</source>
        <translation>Cannot read versions.sii of the Workshop item %1: %2</translation>
    </message>
    <message>
        <source>テキストの SII ではありません。</source>
        <translation>It is not a text SII file.</translation>
    </message>
    <message>
        <source>Workshop のアイテム %1 には、このゲームのバージョン (%2) で使うパッケージがありません。</source>
        <translation>The Workshop item %1 has no package for this game version (%2).</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Workshop のアイテム %1 にパッケージ &quot;%2&quot; がありません。</source>
        <translation>The Workshop item %1 has no package &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>WrittenFiles</name>
    <message>
        <source>ファイル &quot;%1&quot; を削除できません。%2</source>
        <translation>Cannot remove the file &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>ZipPackage</name>
    <message>
        <source>読み込み中にファイルが短くなりました。</source>
        <translation>The file became shorter while it was read.</translation>
    </message>
    <message>
        <source>読み込み中にファイルが変わりました。</source>
        <translation>The file changed while it was being read.</translation>
    </message>
</context>
</TS>
