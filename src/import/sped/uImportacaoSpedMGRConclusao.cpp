// Completion steps of the SPED importer's unattended runs over the session rows loaded back into
// their managers.

#include <algorithm>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE220DBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "entries/headers/Observacao.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/uOKA_EMP_TC190.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedProducaoConjunta.h"
#include "import/stock/uBlocoKDBMGR.h"
#include "import/stock/uCadastrosCombustivelDBMGR.h"
#include "import/stock/uImportacaoBlocoK.h"
#include "import/stock/uImportacaoProducaoConjunta.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "import/stock/uProducaoConjuntaDBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"

namespace escrita {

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

void TImportacaoSpedMGR::SetListaDAOInconsistencias() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetListaDAOInconsistencias();
  // The managers of the last pass are gone: so are their lists.
  FListasInconsistencia.clear();
  auto wLista = [this](TDAOFactory* prAlvo, const char* prCampo, TDAOFactory* prCadastro) {
    std::map<std::string, TDAOFactory*>& l = FListasInconsistencia[prAlvo];
    if (prCadastro) l[prCampo] = prCadastro;
    return &l;
  };
  if (!FParticipanteDAO) return;
  if (FOKA_EMP_TAJUICMSE111DAO)
    if (TOKA_EMP_TAJUICMSE113MGR* d = FOKA_EMP_TAJUICMSE111DAO->GetDAOAjusteICMSE113())
      d->SetListaDAOInconsistencias(wLista(d, "BDCODTER", FParticipanteDAO));
  if (FOKA_EMP_TAJUICMSSTE220DAO)
    if (TOKA_EMP_TAJUICMSSTE240MGR* d = FOKA_EMP_TAJUICMSSTE220DAO->GetDAOAjusteICMSSTE240())
      d->SetListaDAOInconsistencias(wLista(d, "BDCODTER", FParticipanteDAO));
}

void TImportacaoSpedMGR::LiberaSessaoInfComplementares() {
  TDAOFactory* d = FOKA_BASE_TCADINFCOMDAO;
  if (!d || d->GetSessaoImp() <= 0) return;
  // Called by the destructor too: a database already gone leaves the rows to the next run's
  // session cleanup rather than ending the program.
  try {
    TConexaoBanco::Atual().ExecSQL(d->GetDeleteHugeFileForTpIntegracao());
  } catch (const std::exception&) {
  }
}

void TImportacaoSpedMGR::AjustaDataFimTanque(TDAOFactory& prTanques) {
  prTanques.SetIndexFieldNamesProperty("BDCODEMP;BDNUMERO");
  for (prTanques.First(); !prTanques.Eof(); prTanques.Next()) {
    const TField& wEmp = prTanques.FN("BDCODEMP");
    const TField& wUsado = prTanques.FN("BDQTDUSADO");
    if (wEmp.IsNull() || wEmp.AsInteger() != FCodEmp || wUsado.IsNull() || wUsado.AsInteger() != 1) continue;
    if (prTanques.FN("BDDTFIMUSO").IsNull()) continue;
    prTanques.Edit();
    prTanques.FN("BDDTFIMUSO").Clear();
    prTanques.Post();
  }
  prTanques.SetIndexFieldNamesProperty("");
}

void TImportacaoSpedMGR::CarregaRegistrosDaosHugeFile() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CarregaRegistrosDaosHugeFile();
  // Block K: products of the staged rows linked by the server, then the details under their rows.
  if (FImportacaoK200) {
    auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&TConexaoBanco::Atual());
    TOKA_EMP_TMOVK230_K250MGR* k230 = FImportacaoK230K250->GetOKA_EMP_TMOVK230_K250();
    if (const int s = FImportacaoK220->GetOKA_EMP_TMOVESTOQUEK220()->GetSessaoImp(); s > 0)
      wCliente->VincularProdutoDestinoK220(s);
    if (const int s = k230->GetOKA_EMP_TMOVOSINSUMOSK235_K255()->GetSessaoImp(); s > 0)
      wCliente->VincularProdutoSubstitutoK235K255(s);
    TOKA_EMP_TMOVK270MGR* k270 = FImportacaoK270->GetOKA_EMP_TMOVK270();
    if (const int s = k270->GetOKA_EMP_TMOVK275()->GetSessaoImp(); s > 0) wCliente->VincularProdutoSubstitutoK275(s);
    TOKA_EMP_TMOVK210MGR* k210 = FImportacaoK210->GetOKA_EMP_TMOVK210();
    TOKA_EMP_TMOVK260MGR* k260 = FImportacaoK260->GetOKA_EMP_TMOVK260();
    k210->AddAggregateDAO(k210->GetOKA_EMP_TMOVK215());
    k260->AddAggregateDAO(k260->GetOKA_EMP_TMOVK265());
    k270->AddAggregateDAO(k270->GetOKA_EMP_TMOVK275());
  }
  CompletaSessaoArquivo();
}

void TImportacaoSpedMGR::CompletaSessaoArquivo() {
  if (TOKA_EMP_TREDZMGR* z = FOKA_EMP_TREDZDAO; z && z->GetSessaoImp() > 0) {
    // A document whose participant was never set takes the linked one as well.
    TTextoSQL w("UPDATE TMP_OKA_EMP_TDOCECF_TEMP SET BDCODTER = BDALTCODTER WHERE BDSESSAO = ");
    w << z->GetSessaoImp() << " AND BDALTCODTER IS NOT NULL AND BDCODTER IS DISTINCT FROM BDALTCODTER";
    TConexaoBanco::Atual().ExecSQL(w.Texto());
    if (TOKA_EMP_TREDZVARALIQMGR* a = z->GetOKA_EMP_TREDZVARALIQ())
      if (TOKA_EMP_TREDZC425ALIQMGR* c = a->GetDAORedZC425AliqICMS()) c->AjustaDiferencaValores();
  }
  if (FOKA_EMP_TCADTANQUEDAO) AjustaDataFimTanque(*FOKA_EMP_TCADTANQUEDAO);
  VinculaParticipantesComplementos();
  VinculaParticipantesTransporte();
  AplicaTrocaC425Completa();
}

void TImportacaoSpedMGR::VinculaProdutosNovosArquivo() {
  if (!FCadPro_VincDAO || FCadPro_VincDAO->IsEmpty() || FCodEmp <= 0) return;
  // The sessions of the staged rows that name products by their file code.
  std::vector<int> wBlocoK, wConjunta;
  auto wJunta = [](std::vector<int>& prLista, TDAOFactory* prDAO) {
    const int s = prDAO ? prDAO->GetSessaoImp() : 0;
    if (s > 0 && std::find(prLista.begin(), prLista.end(), s) == prLista.end()) prLista.push_back(s);
  };
  for (TDAOFactory* d : GetGerenciadoresBlocoK()) wJunta(wBlocoK, d);
  for (TDAOFactory* d : GetDetalhesBlocoK()) wJunta(wBlocoK, d);
  if (FImportacaoProducaoConjunta) {
    wJunta(wConjunta, FImportacaoProducaoConjunta->GetImportacaoK290()->GetOKA_EMP_TMOVK290());
    wJunta(wConjunta, FImportacaoProducaoConjunta->GetImportacaoK300()->GetOKA_EMP_TMOVK300());
  }
  const std::vector<TDAOFactory*> wExportacoes = GetExportacoesBloco1();
  const int wSessaoExp = wExportacoes.empty() || !wExportacoes.front() ? 0 : wExportacoes.front()->GetSessaoImp();
  if (wBlocoK.empty() && wConjunta.empty() && wSessaoExp <= 0) return;
  // The run's products of this company with a file code, under a session of their own.
  TConexaoBanco& c = TConexaoBanco::Atual();
  const int wSessao = FCadPro_VincDAO->GetSessaoHugeFile();
  std::vector<std::string> wProdutos;
  FCadPro_VincDAO->SetIndexFieldNamesProperty("");
  for (FCadPro_VincDAO->First(); !FCadPro_VincDAO->Eof(); FCadPro_VincDAO->Next()) {
    if (TDAOFactory::CampoInteiro(FCadPro_VincDAO, "BDCODEMP") != FCodEmp) continue;
    const std::string wProd = Trim(FCadPro_VincDAO->CampoTexto("BDCODPROD"));
    const std::string wCodSaida = Trim(FCadPro_VincDAO->CampoTexto("BDCODSAIDA"));
    if (wCodSaida.empty() || wProd.empty() || wProd.size() > 9 || wProd.find_first_not_of("0123456789") != std::string::npos)
      continue;
    if (std::find(wProdutos.begin(), wProdutos.end(), wProd) != wProdutos.end()) continue;
    wProdutos.push_back(wProd);
    // With the item type the file gave it (the K230/K250 rows of the product take it).
    const TField* wTipo = FCadPro_VincDAO->FindField("BDCODTIPOSER");
    TTextoSQL w("INSERT INTO TMP_TCADPRO_TEMP (BDSESSAO, BDCODPROD, BDCODSAIDA, BDCODTIPOSER) VALUES (");
    w << wSessao << ", " << std::stoi(wProd) << ", ";
    w.Literal(wCodSaida) << ", ";
    if (wTipo && !wTipo->IsNull()) w << wTipo->AsInteger();
    else w << "NULL";
    w << ")";
    c.ExecSQL(w.Texto());
  }
  if (wProdutos.empty()) return;
  // Lent for the links only: taken out whatever happens to them.
  struct TDevolve {
    TConexaoBanco& FCon;
    int FSessao;
    ~TDevolve() {
      TTextoSQL w("DELETE FROM TMP_TCADPRO_TEMP WHERE BDSESSAO = ");
      w << FSessao;
      // Never raises while a failure of the links unwinds (that failure is the one told).
      try {
        FCon.ExecSQL(w.Texto());
      } catch (const std::exception&) {
      }
    }
  } wDevolve{c, wSessao};
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&c);
  for (int s : wBlocoK) wCliente->VincularProdutosBlocoK(s, wSessao);
  if (FImportacaoK200) {
    // The destinations and substitutes new in the file too (the server's links read the registry).
    TOKA_EMP_TMOVK230_K250MGR* k230 = FImportacaoK230K250->GetOKA_EMP_TMOVK230_K250();
    VinculaProdutoBlocoKSessao(*FImportacaoK220->GetOKA_EMP_TMOVESTOQUEK220(), "BDCODSAIDADEST", "BDALTCODPRODDEST",
                               wSessao);
    VinculaProdutoBlocoKSessao(*k230->GetOKA_EMP_TMOVOSINSUMOSK235_K255(), "BDCODSAIDASUB", "BDALTCODPRODSUB", wSessao);
    VinculaProdutoBlocoKSessao(*FImportacaoK270->GetOKA_EMP_TMOVK270()->GetOKA_EMP_TMOVK275(), "BDCODSAIDASUB",
                               "BDALTCODPRODSUB", wSessao);
    k230->AtualizaCodTipoSer(wSessao);
  }
  for (size_t i = 0; i < wConjunta.size(); ++i) {
    if (i == 0) wCliente->SetInconsistenciasBlocoK290(wConjunta[i], wSessao);
    else wCliente->SetInconsistenciasBlocoK300(wConjunta[i], wSessao);
  }
  if (wSessaoExp > 0) {
    // The exports still held by their managers go to their session first.
    for (TDAOFactory* d : wExportacoes) {
      if (!d) continue;
      if (d->FState == sdInsertDAO || d->FState == sdEditDAO) d->Post();
      d->CommitRetanning();
    }
    wCliente->SetInconsistenciasBloco1100(wSessaoExp, wSessao);
  }
}

}  // namespace escrita
