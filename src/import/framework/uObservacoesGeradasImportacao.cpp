#include "import/framework/uObservacoesGeradasImportacao.h"

#include "entries/headers/Observacao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

void PreparaObservacoesGeradas(TObservacaoMGR &prObservacoes, int prSessao) {
  prObservacoes.SetSessaoImp(prSessao);
  TTextoSQL w("select * from ");
  w.Identificador(prObservacoes.GetTableName()) << " where 1 = 0";
  prObservacoes.CommandText(w.Texto());
}

void MarcaObservacoesGeradas(TDAOFactory *prRegistros, int prCodEmp,
                             int prChave) {
  if (!prRegistros || prChave <= 0 || !prRegistros->Active() ||
      !prRegistros->FindField("BDALTCODOBS"))
    return;
  // The plan leaves the mark empty on the rows of an observation it generated
  // and writes the registered code on the others.
  for (int r = 1; r <= prRegistros->RecordCount(); ++r) {
    prRegistros->SetRecNo(r);
    if (TDAOFactory::CampoInteiro(prRegistros, "BDCODEMP") != prCodEmp ||
        TDAOFactory::CampoInteiro(prRegistros, "BDCHAVE") != prChave)
      continue;
    TField &f = prRegistros->FieldByName("BDALTCODOBS");
    const int wMarca = f.IsNull() ? 1 : 0;
    if (!f.IsNull() && f.AsInteger() == wMarca)
      continue;
    prRegistros->Edit();
    prRegistros->FieldByName("BDALTCODOBS").SetAsInteger(wMarca);
    prRegistros->Post();
  }
}

void GravaObservacoesGeradas(TObservacaoMGR *prObservacoes, int prSessao,
                             const std::string &prTabelaSessao) {
  if (!prObservacoes)
    return;
  if (prObservacoes->GetQtdPendentes() == 0 && prObservacoes->IsEmpty())
    return;
  // The staged observations merge into the registry (each keeps its registry
  // code in the session) and the rows in memory take their codes.
  prObservacoes->AtualizarDadosServidor(false);
  const int wObs = prObservacoes->GetSessaoImp();
  if (prSessao > 0 && !prTabelaSessao.empty()) {
    TTextoSQL w("UPDATE ");
    w.Identificador(prTabelaSessao)
        << " d SET d.BDALTCODOBS = 0, d.BDCODOBS = (SELECT FIRST 1 "
           "o.BDEDITCHAVE FROM "
           "TMP_OKA_BASE_TOBSERVACAO_TEMP o WHERE o.BDSESSAO = "
        << wObs
        << " AND o.BDCODOBS = d.BDCODOBS) WHERE d.BDSESSAO = " << prSessao
        << " AND d.BDALTCODOBS = 1 AND EXISTS (SELECT 1 FROM "
           "TMP_OKA_BASE_TOBSERVACAO_TEMP o "
           "WHERE o.BDSESSAO = "
        << wObs << " AND o.BDCODOBS = d.BDCODOBS AND o.BDEDITCHAVE > 0)";
    TConexaoBanco::Atual().ExecSQL(w.Texto());
  }
  // Merged and handed on: nothing of them stays staged.
  if (wObs > 0)
    TConexaoBanco::Atual().ExecSQL(
        prObservacoes->GetDeleteHugeFileForTpIntegracao());
}

} // namespace escrita
