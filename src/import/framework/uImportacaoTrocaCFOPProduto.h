#pragma once
// The re-save of a staged entry after the review exchanged the nature (CFOP) or the product of
// some of its product lines: the entry's staged item lines and their details go (the product lines'
// own details stay, the rate differential's automatic adjustments of type 142 go with their rows),
// every exchanged line is written again through the product-line writer, which rewrites the item
// lines, and the accounting value moves between the entry's nature totals. In bulk mode the
// session tables receive the result in one transaction; a failure is reported and leaves them as
// they were.
//
// The caller (a review screen) creates it, hands the entry-header manager positioned on the entry
// (with an item child holding a product-line child), the exchanged lines (with BDCODNAT before and
// BDCODNATNOVA after the exchange), the original-tax rows of the lines as first imported and the
// kind of entry, and calls Execute.

#include <map>
#include <memory>
#include <string>

#include "core/uYKTypes.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TDAOFactory;
class TLancamentoPadraoMGR;
class TLancamentoItemPadraoMGR;
class TOKA_EMP_TMOVPROPADRAOMGR;
class TImportacaoMovProPadrao;
class TImportacaoItemLancamentoEntSai;

// The link indicator of a product line (BDALTCODPROD), kept by "BDCODPROD|BDCODPRODARQ".
class TObjALTCODPROD : public TObject {
public:
  int BDALTCODPROD = 0;
};

class TImportacaoTrocaCFOPProduto : public TComponent {
  KVT_CLASS(TImportacaoTrocaCFOPProduto, TComponent)

public:
  explicit TImportacaoTrocaCFOPProduto(TComponent* prOwner);
  ~TImportacaoTrocaCFOPProduto() override;

  // Borrowed.
  void SetDaoLancamento(TLancamentoPadraoMGR* p) { FDaoLancamento = p; }
  void SetDaoLancProduto(TDAOFactory* p) { FDaoLancProdCFOPTrocada = p; }
  void SetDaoProdOriginalTrocada(TDAOFactory* p) { FDaoProdOriginalTrocada = p; }
  // tlEntrada selects the writers of incoming entries, any other kind those of outgoing ones.
  void SetTipoLanc(TTipoLancamentoYK v) { FTipoLanc = v; }

  // Without exchanged lines (none handed, or none held) a warning and nothing else.
  void Execute();
  // Deletes every row of every child of prDAO (children first) and then, with prPrincipal, its own.
  static void DeleteRegistros(TDAOFactory* prDAO, bool prPrincipal = true);

  TImportacaoMovProPadrao* GetImportacaoMovPro() const { return FImportacaoMovPro; }
  TImportacaoItemLancamentoEntSai* GetImportacaoItemLancamento() const { return FImportacaoItemLancamento; }

private:
  void SetObjetosImportacacao();
  void AtualizaDAO();
  void ExcluirRegistros();
  void DeleteAjustesAutC195C197(TDAOFactory* prDifAliq);
  void AtualizaTotalizadorCFOP();
  void AtualizarDadosPorScript();

  TDAOFactory* FDaoLancProdCFOPTrocada = nullptr;
  TDAOFactory* FDaoProdOriginalTrocada = nullptr;
  TLancamentoPadraoMGR* FDaoLancamento = nullptr;
  TLancamentoItemPadraoMGR* FDaoItemLancamento = nullptr;
  TOKA_EMP_TMOVPROPADRAOMGR* FDaoLancamentoProduto = nullptr;
  // Own (component children).
  TImportacaoMovProPadrao* FImportacaoMovPro = nullptr;
  TImportacaoItemLancamentoEntSai* FImportacaoItemLancamento = nullptr;
  TTipoLancamentoYK FTipoLanc = tlEntrada;
  std::map<std::string, std::unique_ptr<TObjALTCODPROD>> FListaProdutosAltCODPROD;
};

}  // namespace escrita
