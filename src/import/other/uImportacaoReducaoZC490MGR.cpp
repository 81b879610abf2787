// The analytic-line (C490) file import: see the header.

#include "import/other/uImportacaoReducaoZC490MGR.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "import/other/uLeiturasArquivoRedZ.h"
#include "import/writers/uImportacaoRedZVARCFOP.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_EMP_TREDZC490DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"

namespace escrita {

namespace uImportacaoReducaoZC490MGR_ {

constexpr const char* cTelaRevisaoC490 = "TfrImportacaoReducaoZC490TreeView";
}  // namespace uImportacaoReducaoZC490MGR_

using namespace uImportacaoReducaoZC490MGR_;

TImportacaoReducaoZC490MGR::TImportacaoReducaoZC490MGR(TComponent* prOwner)
    : TImportacaoLinhasRedZMGR(prOwner) {}

TImportacaoReducaoZC490MGR::~TImportacaoReducaoZC490MGR() { LiberaDAOs(); }

TImportacaoReducaoZC490MGR* TImportacaoReducaoZC490MGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoReducaoZC490MGR(prOwner);
  w->Inicializa();
  return w;
}

void TImportacaoReducaoZC490MGR::LiberaDAOs() {
  delete FGravador;
  FGravador = nullptr;
  LiberaObjetosRun();
}

void TImportacaoReducaoZC490MGR::CriaDAONodos() {
  LiberaDAOs();
  LimpaLeiturasRun();
  FQtdeRegBase.clear();
  const std::vector<TComponent*> wJa = ComponentesAtuais();
  FMaquinaMRCDAO = TOKA_BASE_TCADMAQMRCMGR::CreateMGR(this, false, true, false);
  FMaquinaMRCDAO->SetDAOMaqMRCExistentes(Variant(FCodEmp));
  // Owned by this importer, the reading manager keeps the analytic rows in memory and writes them to
  // the stored table on confirmation.
  FReducaoZDAO = TOKA_EMP_TREDZMGR::CreateMGR(this, false, true, true);
  // The rows hang under stored readings, not under the session's: they are confirmed by themselves.
  FReducaoZDAO->RemoveAggregateDAO(FReducaoZDAO->GetDAORedZC490());
  FGravador = new TImportacaoRedZ490();
  FGravador->SetDaoRedZ(FReducaoZDAO);
  GuardaObjetosRun(wJa);
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CriaDAONodos();
}

bool TImportacaoReducaoZC490MGR::LeArquivo(const std::string& prArquivo) {
  return LeArquivoLinhasRedZ(
      prArquivo, FInconsistencias, GetDataIni(), GetDataFim(), 12, 12,
      [&](const std::vector<std::string>& c, TDateTime prData, const std::string& prNome, int prLinha, bool prNoPeriodo) {
        TDadosArquivo r;
        r.NumECF = InteiroLinhaRedZ(c[0]);
        r.SerieECF = c[1];
        r.Data = prData;
        r.CupomIni = InteiroLinhaRedZ(c[3]);
        r.CupomFim = InteiroLinhaRedZ(c[4]);
        r.CST = TiraTodosSinais(c[5]);
        std::string wNat = TiraTodosSinais(c[6]);
        if (wNat.size() < 7) wNat += std::string(7 - wNat.size(), '0');
        InteiroLinhaRedZ(wNat);
        r.NatOpe = wNat;
        r.Aliq = DecimalLinhaRedZ(c[7]);
        r.VlrOpe = DecimalLinhaRedZ(c[8]);
        r.Base = DecimalLinhaRedZ(c[9]);
        r.VlrICMS = DecimalLinhaRedZ(c[10]);
        r.CodObs = InteiroLinhaRedZ(c[11]);
        r.Arquivo = prNome;
        r.Linha = prLinha;
        if (prNoPeriodo) FDados.push_back(std::move(r));
      });
}

bool TImportacaoReducaoZC490MGR::ExisteRegC490NaBase(int prChave, const TDadosArquivo& r) {
  if (prChave == 0) return false;
  TTextoSQL c("SELECT T.BDCODCSTICMS FROM OKA_BASE_TTABCSTICMS T WHERE T.BDCSTICMS = ");
  c.Literal(r.CST);
  const Variant wCod = TConexaoBanco::Atual().ValorSQL(c.Texto());
  if (wCod.IsNull()) return false;
  // A failing query stops the run with its text (the caller's error line): never counted as absent.
  TTextoSQL q("SELECT COUNT(*) FROM OKA_EMP_TREDZC490 C WHERE C.BDCODEMP = ");
  q << FCodEmp << " AND C.BDCHAVE = " << prChave << " AND C.BDCODCSTICMS = " << wCod.AsInt64Def()
    << " AND C.BDCODNAT = " << std::stoi(r.NatOpe) << " AND C.BDALIQTOT = " << r.Aliq;
  if (TConexaoBanco::Atual().ValorSQL(q.Texto()).AsInt64Def() == 0) return false;
  if (FInconsistencias)
    FInconsistencias->Add_Atencao("C490 - Chave " + std::to_string(prChave) + ", CST ICMS " + r.CST + ", natureza " +
                                  r.NatOpe + ", alíquota " + r.Aliq.ToString(',') + ": registro já existe na base!");
  return true;
}

int TImportacaoReducaoZC490MGR::GetOrdemTotalizador(int prChave) {
  if (auto it = FQtdeRegBase.find(prChave); it != FQtdeRegBase.end()) return ++it->second;
  int wOrdem = 1;
  if (prChave > 0) {
    TTextoSQL q("SELECT COALESCE(MAX(C.BDORDEMTOT), 0) + 1 FROM OKA_EMP_TREDZC490 C WHERE C.BDCODEMP = ");
    q << FCodEmp << " AND C.BDCHAVE = " << prChave;
    wOrdem = static_cast<int>(TConexaoBanco::Atual().ValorSQL(q.Texto()).AsInt64Def());
  }
  FQtdeRegBase[prChave] = wOrdem;
  return wOrdem;
}

void TImportacaoReducaoZC490MGR::SetDAORedZC490(const TDadosArquivo& r) {
  const int wOrdemMaq = FLeiturasGravadas.OrdemMaquina(FMaquinaMRCDAO, r.NumECF, r.SerieECF, r.Data, FInconsistencias);
  const int wChave = FLeiturasGravadas.Chave(FCodEmp, wOrdemMaq, r.Data, FInconsistencias);
  // A stored reading comes with its own key: the analytic rows hang under it and no new reading is
  // made.
  SetDadosLancamentoRedZ(wOrdemMaq, wChave, r.Data);
  if (ExisteRegC490NaBase(wChave, r)) return;
  const int wOrdemTot = GetOrdemTotalizador(wChave);
  TImportacaoRedZ490& g = *FGravador;
  g.InicializaVariaveis();
  g.SetCODEMP(FCodEmp);
  g.SetCHAVE(wChave);
  g.SetORDEMTOT(wOrdemTot);
  g.SetCSTICMS(r.CST);
  g.SetCODNAT(std::stoi(r.NatOpe));
  g.SetVLRICMS(r.VlrICMS);
  g.SetBASEICMS(r.Base);
  g.SetVLROPER(r.VlrOpe);
  g.SetALIQTOT(r.Aliq);
  if (r.CodObs > 0) g.SetCODEXP(std::to_string(r.CodObs));
  g.SetRegistro();
  ++FGravadas;
  TDAOFactory* d = FReducaoZDAO->GetDAORedZC490();
  if (wChave > 0) return;
  // A row of no stored reading (unknown machine or day) stays in the review, marked, and is never
  // written.
  if (TField* f = d->FindField("BDINCONSISTENTE")) {
    d->Edit();
    f->SetAsInteger(1);
    d->Post();
  }
}

void TImportacaoReducaoZC490MGR::ChamaProcessoTreeView() {
  FImportacaoVazia = true;
  TDAOFactory* d = FReducaoZDAO ? FReducaoZDAO->GetDAORedZC490() : nullptr;
  if (!d || d->IsEmpty()) {
    if (!(GetExecucaoDesassistida() || RespondedorDesassistidoAtivo()))
      MessageDlgKVT("Não há dados há serem importados", mtInformation, TMsgDlgButtons{mbOK}, 0);
    return;
  }
  FListaDAO = {d};
  FImportacaoVazia = false;
  const std::vector<TObjetoTela> wObjetos = {TObjetoTela::Inteiro(FCodEmp), TObjetoTela(FInconsistencias),
                                             TObjetoTela(static_cast<TComponent*>(this))};
  TComponent* wDono = GetDonoExecucao() ? GetDonoExecucao() : Owner();
  std::vector<TComponent*> wDAOs = {d};
  TPackagesUtil::CarregaFormParamsObjListaDAO(cTelaRevisaoC490, wDono, wDAOs, wObjetos, d);
}

}  // namespace escrita
