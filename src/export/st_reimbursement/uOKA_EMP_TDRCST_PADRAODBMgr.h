#pragma once
// The base of every register table of the ICMS-ST reimbursement declarations (DRCST, CAT 42,
// ADRC-ST): a register table loads itself and, recursively, its child register tables with one
// filter on company and reference month, written for the table alias D.

#include <string>
#include <utility>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TDRCST_PADRAOMGR : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TDRCST_PADRAOMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;

  // The query of the table for a filter on alias D: "SELECT * FROM <table> D WHERE <filter> ORDER
  // BY D.BDCODEMP, D.BDREFERENCIA ". A register table overrides it to add computed columns or drop
  // the ordering, keeping the alias.
  virtual std::string GetCommandTextApuracao(const std::string& prWhere);
  // Opens the table's query and then, in the order they were registered, the child register tables
  // with the same filter; children of another class are left as they are. A query error leaves the
  // tables after it in the walk unloaded and passes on.
  virtual void CarregaDao(const std::string& prWhere);

  // Settings of the host's result tree beyond the framework's: the button of the table's first
  // item, the columns of its per-company and per-reference nodes (empty: none) and whether it is
  // the tree's default object.
  struct TArvoreRegistro {
    std::string Botao;
    std::string ColunaEmpresa;
    std::string ColunaReferencia;
    bool Padrao = false;
  };
  const TArvoreRegistro& GetArvoreRegistro() const { return FArvore; }
  // The settings of a table with a node of its own per company and reference.
  static TArvoreRegistro NodoProprio(const char* prBotao, bool prPadrao) {
    TArvoreRegistro a;
    a.Botao = prBotao;
    a.ColunaEmpresa = "BDCODEMP";
    a.ColunaReferencia = "BDREFERENCIA";
    a.Padrao = prPadrao;
    return a;
  }
  void SetArvoreRegistro(TArvoreRegistro prArvore) { FArvore = std::move(prArvore); }

  // A register table prTabela below another in the tree: its fields container, its button and
  // aggregation kind 2.
  template <class T>
  static T* CriaRegistro(TComponent* prOwner, bool prCad, const char* prTabela, const char* prContainer,
                         const char* prBotao) {
    auto* w = CriaMgrTabela<T>(prOwner, LigacaoTabela(prTabela, prCad));
    w->SetFieldsContainerName(prContainer);
    w->SetTipoAgregacaoTreeView(2);
    TArvoreRegistro a;
    a.Botao = prBotao;
    w->SetArvoreRegistro(a);
    return w;
  }
  // A register table prTabela in structure-only mode, nothing else set.
  template <class T>
  static T* CriaEstrutura(TComponent* prOwner, const char* prTabela) {
    TLigacaoTabela l = LigacaoTabela(prTabela, false);
    l.TypePost = tpFirst0;
    return CriaMgrTabela<T>(prOwner, l);
  }

private:
  TArvoreRegistro FArvore;
};

}  // namespace escrita
