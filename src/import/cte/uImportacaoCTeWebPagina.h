#pragma once
// The CT-e complete-query page of the portal read into its page list: ordered lines
// "[tab] label = value", "[tab] label(row) = value" for tables of several rows, "[CANCELAMENTO]
// label(row) = value" for the cancellation rows of the situation table and "[4] ????? = value" for
// a sender value without label. The lines are read back by label (the first line that holds the
// label, letter case aside). The list travels in the fields of a TPaginaNFe (tab, label, value; the
// cancellation lines under tab cAbaCancelamentoCTe), so that both routes of the web import hand it
// over alike.
//
// Tabs: 1 CT-e (and CT-e OS, receipt events), 2 issuer, 3 service taker, 4 sender, 5 receiver,
// 10 dispatcher, 11 consignee; a page of named tabs writes totals under 7 and cargo under 8, one of
// numbered tabs totals under 6 and cargo under 7 (the readers look totals up under 6 and cargo
// under 7, the freight components under 7 first).

#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "import/nfe/uCarregaDadosOutrasInfoNFEPadrao.h"

namespace escrita {

class THTTPPortalChave;

inline constexpr int cAbaCancelamentoCTe = -1;

class TListaPaginaCTe {
public:
  std::vector<std::string> Linhas;

  // "[n] " (the tab prefix of a label).
  static std::string GetAbaType_for_Nr(int prAba);
  // The value of the first line holding prCampo (letter case aside); "" when none.
  std::string GetCampoSL(const std::string& prCampo) const;
  // The value of the first line whose label is prRotulo itself (letter case aside): "[6] Valor" is
  // not "[6] Valor do ICMS".
  std::string GetCampoRotulo(const std::string& prRotulo) const;
  // The value under the old label of the tab, else under the new one.
  std::string GetConteudoLeiaute(const std::string& prAntigo, const std::string& prNovo, int prAba) const;
  std::string GetIETER(int prAba) const;
  // A party's CNPJ from its tab (the receiver's fourteen zeros are none; the taker's CPF when it has
  // no CNPJ).
  std::string GetCNPJ(TTipoCNPJ prTipo) const;
  // The page carries the document: "[1] Número" has a value.
  bool TemNumero() const;

  // The list as page fields and back.
  TPaginaNFe Pagina() const;
  static TListaPaginaCTe DaPagina(const TPaginaNFe& prPagina);
};

// The clean-up of the page before it is read: fieldset tags, legends and the layout division out.
std::string OnTrataHTMLDocumentCTe(const std::string& prHTML);

// Reads a fetched page (HTML) of the access key. A page without the CT-e number gives a list
// without the document (TemNumero false) and holds only the opening lines. prCTeOS tells whether
// the page had the CT-e OS tab.
TListaPaginaCTe LePaginaCTe(const std::string& prHTML, const std::string& prChave, bool* prCTeOS = nullptr);

// Makes a portal client a CT-e one: its page cleaned and read by the CT-e page reader.
void ConfiguraClienteCTe(THTTPPortalChave& prCliente);

}  // namespace escrita
