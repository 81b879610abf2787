// Completion steps of the SPED importer's unattended runs over the session rows loaded back into
// their managers.

#include "import/uBlocoKDBMGR.h"
#include "import/uCadastrosCombustivelDBMGR.h"
#include "import/uImportacaoBlocoK.h"
#include "entries/headers/Observacao.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/uOKA_EMP_TC190.h"
#include "import/uImportacaoSpedMGR.h"
#include "import/uMovimentosBloco1DBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"

namespace escrita {

// The inherited registrations come first, then the importer adds its own. Each manager is
// optional: a null entry in the list is skipped, and the analytic rows of the Z reductions are
// asked for by aggregate name only when their parent manager exists.
void TImportacaoSpedMGR::SetListaDAODependentes() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetListaDAODependentes();
  // The rows that name an observation staged by the run take its final code when the observations
  // are confirmed (the run's codes are provisional).
  if (FObservacaoDAO)
    for (TDAOFactory* d : {static_cast<TDAOFactory*>(FLancamentoItemEntradaDAO),
                           static_cast<TDAOFactory*>(FLancamentoItemSaidaDAO), static_cast<TDAOFactory*>(FC190EntDAO),
                           static_cast<TDAOFactory*>(FOKA_EMP_TMOVINVDAO), FOKA_EMP_TREDZDAO ? FOKA_EMP_TREDZDAO->GetDaoAgregado("TOKA_EMP_TREDZC490MGR") : nullptr})
      if (d) FObservacaoDAO->AddListaDaoDependentes(d);
}

// Clears the end-of-use date of the current company's tanks whose BDQTDUSADO is 1. A tank with 1
// and an end date of 31/01 ends with a null date; the same tank with 0 keeps 31/01.
void TImportacaoSpedMGR::AjustaDataFimTanque(TDAOFactory& prTanques) {
  prTanques.SetIndexFieldNamesProperty("BDCODEMP;BDNUMERO");
  for (prTanques.First(); !prTanques.Eof(); prTanques.Next()) {
    const TField& wEmp = prTanques.FN("BDCODEMP");
    const TField& wUsado = prTanques.FN("BDQTDUSADO");
    // Null is tested before each AsInteger, so a row lacking company or flag is left as it is.
    if (wEmp.IsNull() || wEmp.AsInteger() != FCodEmp || wUsado.IsNull() || wUsado.AsInteger() != 1) continue;
    if (prTanques.FN("BDDTFIMUSO").IsNull()) continue;
    // The edited field is not part of the index set above, so posting does not move the row and
    // the loop neither skips nor repeats a tank.
    prTanques.Edit();
    prTanques.FN("BDDTFIMUSO").Clear();
    prTanques.Post();
  }
  prTanques.SetIndexFieldNamesProperty("");
}

// The inherited load has to run first, since the steps below work on the session rows and managers
// it leaves.
void TImportacaoSpedMGR::CarregaRegistrosDaosHugeFile() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CarregaRegistrosDaosHugeFile();
  if (TOKA_EMP_TREDZMGR* z = FOKA_EMP_TREDZDAO; z && z->GetSessaoImp() > 0) {
    // A document whose participant was never set takes the linked one as well.
    TTextoSQL w("UPDATE TMP_OKA_EMP_TDOCECF_TEMP SET BDCODTER = BDALTCODTER WHERE BDSESSAO = ");
    // IS DISTINCT FROM counts null as a different value, which a plain <> would not: with
    // BDALTCODTER 7, a BDCODTER of null or 5 becomes 7, and one already at 7 is not rewritten.
    w << z->GetSessaoImp() << " AND BDALTCODTER IS NOT NULL AND BDCODTER IS DISTINCT FROM BDALTCODTER";
    TConexaoBanco::Atual().ExecSQL(w.Texto());
  }
  // Block K: products of the staged rows linked by the server, then the details under their rows.
  if (FImportacaoK200) {
    auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&TConexaoBanco::Atual());
    TOKA_EMP_TMOVK230_K250MGR* k230 = FImportacaoK230K250->GetOKA_EMP_TMOVK230_K250();
    // Each link call takes the session of the manager holding the rows to be linked, which for
    // K235/K255 and K275 is the detail manager and not its parent. Without a positive session the
    // call is left out.
    if (const int s = FImportacaoK220->GetOKA_EMP_TMOVESTOQUEK220()->GetSessaoImp(); s > 0)
      wCliente->VincularProdutoDestinoK220(s);
    if (const int s = k230->GetOKA_EMP_TMOVOSINSUMOSK235_K255()->GetSessaoImp(); s > 0)
      wCliente->VincularProdutoSubstitutoK235K255(s);
    TOKA_EMP_TMOVK270MGR* k270 = FImportacaoK270->GetOKA_EMP_TMOVK270();
    if (const int s = k270->GetOKA_EMP_TMOVK275()->GetSessaoImp(); s > 0) wCliente->VincularProdutoSubstitutoK275(s);
    TOKA_EMP_TMOVK210MGR* k210 = FImportacaoK210->GetOKA_EMP_TMOVK210();
    TOKA_EMP_TMOVK260MGR* k260 = FImportacaoK260->GetOKA_EMP_TMOVK260();
    // Details are attached to their parents only after the link calls above.
    k210->AddAggregateDAO(k210->GetOKA_EMP_TMOVK215());
    k260->AddAggregateDAO(k260->GetOKA_EMP_TMOVK265());
    k270->AddAggregateDAO(k270->GetOKA_EMP_TMOVK275());
  }
  if (TOKA_EMP_TREDZMGR* z = FOKA_EMP_TREDZDAO; z && z->GetSessaoImp() > 0) {
    if (TOKA_EMP_TREDZVARALIQMGR* a = z->GetOKA_EMP_TREDZVARALIQ())
      if (TOKA_EMP_TREDZC425ALIQMGR* c = a->GetDAORedZC425AliqICMS()) c->AjustaDiferencaValores();
  }
  if (FOKA_EMP_TCADTANQUEDAO) AjustaDataFimTanque(*FOKA_EMP_TCADTANQUEDAO);
  VinculaParticipantesComplementos();
  VinculaParticipantesTransporte();
}

}  // namespace escrita
