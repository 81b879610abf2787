#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"

#include <unordered_set>
#include <utility>

#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uPlanoTrocaLancamentos_ {

std::vector<std::pair<std::string, TFamiliaScriptsPeriodo>>& Familias() {
  static std::vector<std::pair<std::string, TFamiliaScriptsPeriodo>> w;
  return w;
}

const char* const cTituloLog = "Aplicação do plano de trocas";

}  // namespace uPlanoTrocaLancamentos_

using namespace uPlanoTrocaLancamentos_;

void RegistraPlanoTrocaLancamentos() {
  if (!TClassRegistry::IsRegistered(TPlanoTrocaLancamentosMGR::StaticClassName()))
    RegisterComponentClass<TPlanoTrocaLancamentosMGR>();
}

void TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(const std::string& prNome, TFamiliaScriptsPeriodo prFamilia) {
  for (auto& [wNome, wFamilia] : Familias())
    if (wNome == prNome) {
      wFamilia = std::move(prFamilia);
      return;
    }
  Familias().emplace_back(prNome, std::move(prFamilia));
}

void TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(const std::string& prNome) {
  auto& f = Familias();
  for (auto i = f.begin(); i != f.end(); ++i)
    if (i->first == prNome) {
      f.erase(i);
      return;
    }
}

std::vector<std::string> TPlanoTrocaLancamentosMGR::FamiliasScripts() {
  std::vector<std::string> w;
  for (const auto& f : Familias()) w.push_back(f.first);
  return w;
}

TPlanoTrocaLancamentosMGR::TPlanoTrocaLancamentosMGR(TComponent* prOwner)
    : TComponent(prOwner),
      FSLMsgBaixaAgrupada(std::make_unique<TStringList>()) {}

TPlanoTrocaLancamentosMGR::~TPlanoTrocaLancamentosMGR() {
  // The host's controls are only forgotten.
  EditCodEmp = EditCodPlanoTroca = EditChave = edCodTer = EditEquipamentoSAT = nullptr;
  EditDataInicial = EditDataFinal = nullptr;
  Inconsistencias = nullptr;
  ListaDocumentos = nullptr;
  if (FDAOAcoesTroca) {
    FDAOAcoesTroca->FListaChavesContabilizar = nullptr;
    FDAOAcoesTroca->FListaChavesCondPgto = nullptr;
  }
}

int TPlanoTrocaLancamentosMGR::CodEmp() const { return EditCodEmp ? EditCodEmp->GetCodigo() : 0; }
int TPlanoTrocaLancamentosMGR::CodPlano() const { return EditCodPlanoTroca ? EditCodPlanoTroca->GetCodigo() : 0; }

bool TPlanoTrocaLancamentosMGR::TemConfICMSSped() const {
  if (!FDAOEmpresaSQL || !FDAOEmpresaSQL->Active() || FDAOEmpresaSQL->IsEmpty()) return false;
  return FDAOEmpresaSQL->FieldByName("bdCODCONFICMSSPED").AsInteger() > 0;
}

int TPlanoTrocaLancamentosMGR::PerfilSped() const {
  if (!FDAOEmpresaSQL || !FDAOEmpresaSQL->Active() || FDAOEmpresaSQL->IsEmpty()) return tpPA;
  return FDAOEmpresaSQL->FieldByName("bdperfilsped").AsInteger();
}

int TPlanoTrocaLancamentosMGR::ReferenciaExecucao() const {
  if (EditDataInicial && EditDataInicial->GetData_AnoMesBD() > 0) return EditDataInicial->GetData_AnoMesBD();
  return GetRefMicro();
}

std::string TPlanoTrocaLancamentosMGR::GetTabelaTroca() const {
  switch (TipoTrocaLancTroca) {
    case tltEntradas: return "OKA_EMP_TMOVENT";
    case tltSaidas: return "OKA_EMP_TMOVSAI";
    case tltRedZ: return "OKA_EMP_TREDZ";
    case tltServicos:
    case tltServEmi:
    case tltServRec: return "OKA_EMP_TMOVSER";
    default: return std::string();
  }
}

std::string TPlanoTrocaLancamentosMGR::GetTableNameItens() const {
  switch (TipoTrocaLancTroca) {
    case tltEntradas: return "OKA_EMP_TMOVENTITENS";
    case tltSaidas: return "OKA_EMP_TMOVSAIITENS";
    case tltServicos:
    case tltServEmi:
    case tltServRec: return "OKA_EMP_TMOVSERITENS";
    default: return std::string();
  }
}

std::string TPlanoTrocaLancamentosMGR::GetTabelaVarAliq() const {
  switch (TipoTrocaLancTroca) {
    case tltEntradas: return "OKA_EMP_TMOVENTVARALIQ";
    case tltSaidas: return "OKA_EMP_TMOVSAIVARALIQ";
    default: return std::string();
  }
}

void TPlanoTrocaLancamentosMGR::IniciaObjetos() {
  FechaStatus();
  delete FDAOAcoesTroca;
  delete FObjListaDAOConsulta;
  delete FDAOSqlLancamentos;
  delete FDAOEmpresaSQL;
  delete FFiltrosTelaTroca;
  FDAOAcoesTroca = nullptr;
  FObjListaDAOConsulta = nullptr;
  FDAOSqlLancamentos = nullptr;
  FDAOEmpresaSQL = nullptr;
  FFiltrosTelaTroca = nullptr;
  FTipoIntImp = TTipoIntImp();
  FObjListaDAOConsulta = new TObjListaDAOConsulta(this);
  FDAOSqlLancamentos = TSQLMGR::CreateMgr(this);
  FDAOAcoesTroca = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(this, false, false);
  FDAOAcoesTroca->SetObjListaDaoConsulta(FObjListaDAOConsulta);
  FListaSql.Clear();
  FListaSqlTroca.Clear();
  ChavesPlanoCCAuto.clear();
  FDAOEmpresaSQL = TEmpresasMGR::CreateMgr(this);
  FFiltrosTelaTroca = new TFiltrosTelaTroca(this);
  FLogEvent.Clear();
  FSqlConsulta = SqlConsultaOriginal;
  if (Inconsistencias) Inconsistencias->Clear();
  FListaChavesContabilizar = std::make_unique<TStringList>(true);
  FListaChavesContabilizar->SetSorted(true);
  FListaChavesCondPgto = std::make_unique<TStringList>(true);
  FListaChavesCondPgto->SetSorted(true);
  FTrocaAbortada = trocaNenhum;
  FScriptBeforePreContab.Clear();
  FSLMsgBaixaAgrupada->Clear();
  FDicContTemp.clear();
  FFalhasRegeneracao.clear();
  FTMPPreenchidas = false;
  if (FInconsistenciasProprias) FInconsistenciasProprias->Clear();
  FWhereSql = TTextoSQL();
  FSQLVarCFOPSped.clear();
  FSelecaoLida.clear();
  FOrdemLida.clear();
  FBlocos.clear();
  FTotLanc = FChaveMin = FChaveMax = FSessao = 0;
}

void TPlanoTrocaLancamentosMGR::SetFiltrosTela() {
  TFiltrosTelaTroca* f = FFiltrosTelaTroca;
  f->SetEditckLancamento(EditckLancamento);
  f->SetEditckICMS(EditckICMS);
  f->SetEditckFCPOP(EditckFCPOP);
  f->SetEditckICMSST(EditckICMSST);
  f->SetEditckIPI(EditckIPI);
  f->SetEditckPIS(EditckPIS);
  f->SetEditckCofins(EditckCofins);
  f->SetEditckISS(EditckISS);
  f->SetEditckSpedC195C197(EditckSpedC195C197);
  f->SetEditckSpedC595C597(EditckSpedC595C597);
  f->SetEditckSpedD195D197(EditckSpedD195D197);
  f->SetEditckFunrural(EditckFunrural);
  f->SetEditckICMSSTRetido(EditckICMSSTRetido);
  f->SetEditckICMSEfetivo(EditckICMSEfetivo);
  f->SetEditckICMSMonofasico(EditckICMSMonofasico);
  f->EditckRetPIS = EditckRetPIS;
  f->EditckRetCofins = EditckRetCofins;
  f->EditckRetCSLL = EditckRetCSLL;
  f->EditckRetIRRF = EditckRetIRRF;
  f->EditckRetINSS = EditckRetINSS;
  f->EditckRetISS = EditckRetISS;
  f->EditckRETGERAL = EditckRETGERAL;
  // The nature of the items chosen on the screen: the builders tie their statements to those items.
  f->SetEditCodNat(edCodNat);
  SetParticipantes();
}

void TPlanoTrocaLancamentosMGR::CriarLogInicio() {
  TLogEvent::GravaLogProcesso(FDAOSqlLancamentos->Conexao(), CodEmp(), cTituloLog + std::string(" - ") + GetTabelaTroca(),
                              {"---- INÍCIO TRANSAÇÃO ----\r\n"});
}

void TPlanoTrocaLancamentosMGR::FechaStatus() {
  delete FBarraProgressao;
  FBarraProgressao = nullptr;
}

void TPlanoTrocaLancamentosMGR::Status(const std::string& prTexto) {
  if (FBarraProgressao) FBarraProgressao->setPrimaryStatusLabel(prTexto);
}

void TPlanoTrocaLancamentosMGR::RemoveScriptsRepetidos() {
  // Each statement stays once, at the place of its last occurrence. Statements are compared whole
  // and letter case included: a text literal that differs only in case is another value.
  const std::vector<std::string> w = FListaSqlTroca.ToVector();
  std::unordered_set<std::string> wVistos;
  std::vector<std::string> wInvertida;
  for (auto i = w.rbegin(); i != w.rend(); ++i)
    if (wVistos.insert(*i).second) wInvertida.push_back(*i);
  FListaSqlTroca.Clear();
  for (auto i = wInvertida.rbegin(); i != wInvertida.rend(); ++i) FListaSqlTroca.Add(*i);
}

namespace uPlanoTrocaLancamentos_ {

// A null number reads as 0, a null text as empty.
int Int(TDAOFactory* d, const char* c) { return TDAOFactory::CampoInteiro(d, c); }
std::string Str(TDAOFactory* d, const char* c) { return TDAOFactory::CampoTexto(d, c); }
Currency Cur(TDAOFactory* d, const char* c) { return TDAOFactory::CampoMoeda(d, c); }
double Dbl(TDAOFactory* d, const char* c) { return Cur(d, c).ToDouble(); }

// The line's values of a row of entries, exits or services (the product-line order column differs).
void PreencheDocumento(TDAOFactory* d, TParametroFiltroTroca* p, const char* prOrdemProd) {
  p->SetiCODEMP(Int(d, "bdCODEMP"));
  p->SetiCHAVE(Int(d, "bdCHAVE"));
  p->SetiORDEM(Int(d, "BDORDEM"));
  p->SetiORDEMPROD(Int(d, prOrdemProd));
  p->SetsESPECIE(Str(d, "bdESPECIE"));
  p->SetsSERIE(Str(d, "bdSERIE"));
  p->SetiCODNAT(Int(d, "bdCODNAT"));
  p->SetiCODTER(Int(d, "bdCODTER"));
  p->SetSCNPJTERAux(Str(d, "bdCGCTER_TER"));
  p->SetsCLASSNAT(Str(d, "bdclass_nat"));
  p->SetiCONDPGTOFIL(Int(d, "BDCONDPGTO"));
}

// The value compared with the plan row's "equal to", "below" and "above".
void ValorComparado(TParametroFiltroTroca* p, Currency prValor) {
  p->SetcVlrIgualA(prValor);
  p->SetcVlrMenorQue(prValor);
  p->SetcVlrMaiorQue(prValor);
}

bool Em(int v, std::initializer_list<int> l) {
  for (int i : l)
    if (i == v) return true;
  return false;
}

}  // namespace uPlanoTrocaLancamentos_

void TPlanoTrocaLancamentosMGR::PreencheComum(bool prProduto) {
  TDAOFactory* d = FDAOSqlLancamentos;
  TParametroFiltroTroca* p = FParametroTroca.get();
  PreencheDocumento(d, p, "BDORDEMPRO");
  p->SetiMODELO(Int(d, "bdMODELO"));
  p->SetiCONSUFINALFIL(Int(d, "BDCONSUFINAL"));
  if (ckManterC197) p->SetManterC197(ckManterC197->Checked());
  if (prProduto) {
    p->SetiCODPROD(Int(d, "bdCODPROD"));
    p->SetiNCMPROD(Int(d, "bdncmprod"));
    p->SetsCLASSNCM(Str(d, "bdclass_ncm"));
    p->SetiCODCEST(Int(d, "BDCODCEST"));
    p->SetiCodEx(Int(d, "bdcodtipi"));
  }
}

void TPlanoTrocaLancamentosMGR::AplicaAcoesLancamentos() {
  TDAOFactory* d = FDAOSqlLancamentos;
  TParametroFiltroTroca* p = FParametroTroca.get();
  const bool wEntrada = TipoTrocaLancTroca == tltEntradas;
  if (Int(d, "BDCODPROD") > 0) {
    // Product line.
    p->SetiTIPOLAN(TipoTrocaLancTroca == tltSaidas ? 2 : 1);
    PreencheComum(true);
    p->SetcALIQICMSFIL(Cur(d, "bdaliqicms_pro"));
    ValorComparado(p, Cur(d, "bdvlritem_pro"));
    p->SetdVlrPIS(Dbl(d, "bdvlrpis_pro"));
    p->SetdVlrCofins(Dbl(d, "bdvlrcofins_pro"));
    const bool wEnt = p->GetiTIPOLAN() == 1;
    if (wEnt) {
      p->SetiCODCSTICMSENTFIL(Int(d, "bdcodcsticms_pro"));
      p->SetiCODCSTCOFENTFIL(Int(d, "bdcodcstcof_pro"));
      p->SetiCODCSTIPIENTFIL(Int(d, "bdcodcstipi_pro"));
      p->SetiCODCSTPISENTFIL(Int(d, "bdcodcstpis_pro"));
    } else {
      p->SetiCODCSTICMSSAIFIL(Int(d, "bdcodcsticms_pro"));
      p->SetiCODCSTCOFSAIFIL(Int(d, "bdcodcstcof_pro"));
      p->SetiCODCSTIPISAIFIL(Int(d, "bdcodcstipi_pro"));
      p->SetiCODCSTPISSAIFIL(Int(d, "bdcodcstpis_pro"));
    }
    Despacha(rppMovProd);
    return;
  }
  // Item line.
  p->SetiTIPOLAN(wEntrada ? 1 : 2);
  PreencheComum(false);
  const Currency wAliq = Cur(d, "bdaliqicms_itens");
  p->SetcALIQICMSFIL(wAliq > Currency() ? wAliq : Cur(d, "BDALIQICMS_VARALIQ"));
  ValorComparado(p, Cur(d, "bdvlrcontab_itens"));
  if (wEntrada)
    p->SetiCODCSTICMSENTFIL(Int(d, "bdcodcsticms_itens"));
  else
    p->SetiCODCSTICMSSAIFIL(Int(d, "bdcodcsticms_itens"));
  if (TemConfICMSSped()) {
    const int m = p->GetiMODELO();
    auto wCST = [&](const char* prCof, const char* prPis, bool prSempreSaida) {
      if (wEntrada && !prSempreSaida) {
        p->SetiCODCSTCOFENTFIL(Int(d, prCof));
        p->SetiCODCSTPISENTFIL(Int(d, prPis));
      } else {
        p->SetiCODCSTCOFSAIFIL(Int(d, prCof));
        p->SetiCODCSTPISSAIFIL(Int(d, prPis));
      }
    };
    auto wValores = [&](const char* prPis, const char* prCof) {
      p->SetdVlrPIS(Dbl(d, prPis));
      p->SetdVlrCofins(Dbl(d, prCof));
    };
    if (Em(m, {1, 4, 55, 65})) {
      wValores("BDVLRTOTPIS_C100", "BDVLRTOTCOFINS_C100");
    } else if (Em(m, {6, 28, 29, 66})) {
      wCST("BDCODCSTCOF_C500", "BDCODCSTPIS_C500", false);
      wValores("BDVLRPIS_C500", "BDVLRCOFINS_C500");
    } else if (Em(m, {7, 8, 9, 10, 26, 27, 57, 63, 67})) {
      wCST("BDCODCSTCOF_D100", "bdCODCSTPIS_D100", false);
      wValores("bdVLRPIS_D100", "bdVLRCOFINS_D100");
    } else if (Em(m, {13, 14, 15, 16})) {
      wCST("BDCODCSTCOF_D400", "BDCODCSTPIS_D400", true);
      wValores("BDVLRPIS_D400", "BDVLRCOFINS_D400");
    } else if (Em(m, {21, 22, 62})) {
      wCST("BDCODCSTCOF_D500", "bdCODCSTPIS_D500", false);
      wValores("bdVLRPIS_D500", "bdVLRCOFINS_D500");
    }
  }
  Despacha(rppItemLanc);
}

void TPlanoTrocaLancamentosMGR::AplicaAcoesLancamentosServico() {
  TDAOFactory* d = FDAOSqlLancamentos;
  TParametroFiltroTroca* p = FParametroTroca.get();
  const bool wProduto = Int(d, "BDCODPROD") > 0;
  p->SetiTIPOLAN(Int(d, "bdTIPLAN") != 0 ? 6 : 5);
  PreencheDocumento(d, p, "BDNUM_ITEM");
  p->SetiCODATVM(Int(d, "BDCODATVM"));
  p->SetCODCID(Int(d, "BDCODCIDEMPRESA"));
  ValorComparado(p, Cur(d, wProduto ? "bdvlritem_pro" : "bdvlrcontab_itens"));
  if (!wProduto) {
    p->SetdVlrPIS(Dbl(d, "BDVLRPIS_A120"));
    p->SetdVlrCofins(Dbl(d, "BDVLRCOFINS_A120"));
    Despacha(rppItemLancSer);
    return;
  }
  p->SetiCODPROD(Int(d, "bdCODPROD"));
  p->SetiNCMPROD(Int(d, "bdncmprod"));
  p->SetsCLASSNCM(Str(d, "bdclass_ncm"));
  p->SetiCODCEST(Int(d, "BDCODCEST"));
  p->SetdVlrPIS(Dbl(d, "bdvlrpis_pro"));
  p->SetdVlrCofins(Dbl(d, "bdvlrcofins_pro"));
  if (p->GetiTIPOLAN() == 6) {
    p->SetiCODCSTCOFENTFIL(Int(d, "bdcodcstcof_pro"));
    p->SetiCODCSTPISENTFIL(Int(d, "bdcodcstpis_pro"));
  } else {
    p->SetiCODCSTCOFSAIFIL(Int(d, "bdcodcstcof_pro"));
    p->SetiCODCSTPISSAIFIL(Int(d, "bdcodcstpis_pro"));
  }
  Despacha(rppMovProdSer);
}

void TPlanoTrocaLancamentosMGR::AplicaAcoesReducaoZ(bool prSQLAuxRedZ) {
  TDAOFactory* d = FDAOSqlLancamentos;
  TParametroFiltroTroca* p = FParametroTroca.get();
  p->SetiTIPOLAN(3);
  p->SetiCODEMP(Int(d, "bdCODEMP"));
  p->SetiCHAVE(Int(d, "bdCHAVE"));
  p->SetsESPECIE(Str(d, "bdespecie"));
  p->SetsSERIE(Str(d, "bdserie"));
  // The order of a detail line is not kept from the row read before (the filter's clear leaves it).
  p->SetiORDEM(0);
  // The per-CFOP rows: a company without an ICMS SPED configuration, or the second reading.
  if (!TemConfICMSSped() || prSQLAuxRedZ) {
    p->SetiCODNAT(Int(d, "bdcodnat"));
    p->SetsCLASSNAT(Str(d, "bdnatclass"));
    p->SetcALIQICMSFIL(Cur(d, "bdaliqicms"));
    ValorComparado(p, Cur(d, "bdvlrcontab"));
    Despacha(rppRedZVarCFOP);
    return;
  }
  // A reading without detail rows takes the F500 route.
  if (UpperCase(Trim(Str(d, "bdf500"))) == "TRUE") {
    p->SetiCODNAT(-1);
    Despacha(rppF500RedZ);
    return;
  }
  const bool wC425 = PerfilSped() == tpPB || PerfilSped() == tpPC;
  p->SetiORDEM(Int(d, wC425 ? "BDORDEMC425" : "BDORDEMITEM"));
  p->SetiCODPROD(Int(d, "bdcodprod"));
  p->SetdVlrPIS(Dbl(d, "bdvlrpis"));
  p->SetdVlrCofins(Dbl(d, "bdvlrcofins"));
  p->SetiCODCSTICMSSAIFIL(Int(d, "bdcodcsticms"));
  p->SetiCODCSTCOFSAIFIL(Int(d, "bdcodcstcof"));
  p->SetiCODCSTPISSAIFIL(Int(d, "bdcodcstpis"));
  p->SetiNCMPROD(Int(d, "bdncmprod"));
  p->SetiCODCEST(Int(d, "bdcodcest"));
  p->SetsCLASSNCM(Str(d, "bdncmclass"));
  p->SetiCODNAT(Int(d, "bdcodnat"));
  p->SetsCLASSNAT(Str(d, "bdnatclass"));
  p->SetiCodEx(Int(d, "bdcodtipi"));
  if (wC425) {
    p->SetcALIQICMSFIL(Cur(d, "bdaliqtot"));
    ValorComparado(p, Cur(d, "bdvlracu"));
    Despacha(rppRedZC425);
  } else {
    p->SetiCODTER(Int(d, "bdcodter"));
    p->SetcALIQICMSFIL(Cur(d, "BDALIQICMS"));
    ValorComparado(p, Cur(d, "bdvlrtotpro"));
    Despacha(rppRedZC470);
  }
}

void TPlanoTrocaLancamentosMGR::Despacha(TRotaPlanoPeriodo prRota) {
  const int wChave = FDAOAcoesTroca->GetChaveAcoes(FParametroTroca.get(), CodPlano(), FDAOSqlLancamentos,
                                                   &FListaSqlTroca);
  if (wChave <= 0) return;
  // The gate: a plan row is scripted once per route in a run, its statements covering every entry
  // of the run it selects (the run's entry table); a row matched again only logs.
  std::string wSufixo;
  switch (prRota) {
    case rppItemLanc:
    case rppItemLancSer: wSufixo = "_ACAOITEMLANC"; break;
    case rppMovProd: wSufixo = "_ACAOMOVPROD"; break;
    case rppMovProdSer: wSufixo = "." + std::to_string(FParametroTroca->GetiTIPOLAN()) + "_ACAOMOVPROD"; break;
    case rppRedZC425: wSufixo = "_C425"; break;
    case rppRedZC470: wSufixo = "_C470"; break;
    case rppRedZVarCFOP: wSufixo = "_VarCFOP"; break;
    case rppF500RedZ: wSufixo = "_F500REDZ"; break;
  }
  const std::string wPortao = FDAOAcoesTroca->TextoPortao(wChave, wSufixo);
  TStringList* wAcoes = FDAOAcoesTroca->GetListaAcoes();
  if (wAcoes && wAcoes->IndexOf(wPortao) >= 0) {
    FDAOAcoesTroca->MensagemLog(FParametroTroca->GetiCHAVE(), FParametroTroca->GetiORDEM(),
                                FParametroTroca->GetiORDEMPROD(), wChave);
    return;
  }
  if (wAcoes) wAcoes->Add(wPortao);
  const int wPlano = FDAOAcoesTroca->GetPlanoAtual() ? FDAOAcoesTroca->GetPlanoAtual()->BDCODPLATROCA : CodPlano();
  FDAOAcoesTroca->GetRecnoListaChavesExistentes(wChave, FDAOAcoesTroca->GetDAOAcoesExistentes(), FDAOSqlLancamentos,
                                                wPlano);
  TLinhaPlanoPeriodo l;
  l.Rota = prRota;
  l.Execucao = this;
  l.Plano = FDAOAcoesTroca;
  l.Linha = FDAOSqlLancamentos;
  l.Parametro = FParametroTroca.get();
  l.ChavePlano = wChave;
  l.Script = &FListaSqlTroca;
  l.Where = &FWhereSql;
  l.SqlConsulta = &FSqlConsulta;
  // A copy: a family may register or remove families while it runs.
  const auto wFamilias = Familias();
  for (const auto& f : wFamilias) {
    if (FDAOAcoesTroca->GetTrocaAbortada() == trocaAbortar) break;
    f.second(l);
  }
}

void TPlanoTrocaLancamentosMGR::AplicaAcoes(bool prSQLAuxRedZ) {
  FParametroTroca->clear();
  if (TipoTrocaLancTroca == tltEntradas || TipoTrocaLancTroca == tltSaidas)
    AplicaAcoesLancamentos();
  else if (TipoTrocaLancTroca == tltServicos)
    AplicaAcoesLancamentosServico();
  else if (TipoTrocaLancTroca == tltRedZ)
    AplicaAcoesReducaoZ(prSQLAuxRedZ);
}

// The selection's first block is open (PreparaBlocos); the others are opened in turn.
void TPlanoTrocaLancamentosMGR::LeSelecao(bool prSQLAuxRedZ, bool prTextoInicial) {
  TDAOFactory* d = FDAOSqlLancamentos;
  d->First();
  if (prTextoInicial) Status("Lendo lançamentos: 1 de " + std::to_string(FTotLanc));
  int n = 1;
  for (size_t wBloco = 0; FDAOAcoesTroca->GetTrocaAbortada() != trocaAbortar; d->First()) {
    for (; !d->Eof() && FDAOAcoesTroca->GetTrocaAbortada() != trocaAbortar; ++n) {
      if (n % 100 == 0) {
        if (FBarraProgressao && FTotLanc > 0) FBarraProgressao->setPrimaryStatusProgress((n + 1) * 100 / FTotLanc);
        Status("Lendo lançamentos: " + std::to_string(n) + " de " + std::to_string(FTotLanc));
      }
      AplicaAcoes(prSQLAuxRedZ);
      d->Next();
    }
    if (++wBloco >= FBlocos.size()) break;
    AbreBloco(wBloco);
  }
}

bool TPlanoTrocaLancamentosMGR::Execute(bool prPegarSQL, bool prTrocarMSG) {
  bool wGravou = false;
  try {
    IniciaObjetos();
    if (!prTrocarMSG) {
      FBarraProgressao = TfrStatusProcesso::createStatusProcess(this, 2);
      Status("Aplicando o plano de troca, aguarde...");
    }
    int wChaveLinha = EditChave ? EditChave->GetCodigo() : 0;
    if (wChaveLinha < 0) wChaveLinha = 0;
    // Company settings are those of the run's month.
    FReferencia = ReferenciaExecucao();
    {
      TTextoSQL s("Select * from SP_CONSULTAEMPRESAS_SIS(");
      s << FReferencia << "," << CodEmp() << ",NULL)";
      FDAOEmpresaSQL->CommandText(s.Texto(), eaOpen);
    }
    SetFiltrosTela();
    FTipoIntImp = TContabilizacaoMGR::LeTipoIntImp(FDAOSqlLancamentos->Conexao(), CodEmp(), FReferencia);
    FDAOAcoesTroca->SetTipoIntImp(&FTipoIntImp);
    FDAOAcoesTroca->FListaChavesContabilizar = FListaChavesContabilizar.get();
    FDAOAcoesTroca->FListaChavesCondPgto = FListaChavesCondPgto.get();
    FDAOAcoesTroca->SetDAOEmpresaSQL(FDAOEmpresaSQL);
    FDAOAcoesTroca->SetInconsistencias(Inconsistencias);
    FDAOAcoesTroca->SetSLMsgBaixaAgrupada(FSLMsgBaixaAgrupada.get());
    FDAOAcoesTroca->SetDAOAcoesExistentes(CodEmp(), FReferencia, wChaveLinha, FFiltrosTelaTroca, TipoTrocaLancTroca,
                                          CodPlano());
    if (auto* wLinhas = FDAOAcoesTroca->GetDAOAcoesExistentes()) wLinhas->SetFiltraTerTelaFiltro(FFiltraTerTelaFiltro);
    FDAOAcoesTroca->SetDataIni(EditDataInicial);
    FDAOAcoesTroca->SetDataFin(EditDataFinal);
    FParametroTroca = std::make_unique<TParametroFiltroTroca>();
    FListaSqlTroca.Clear();
    SetSqlLancamentos(prPegarSQL);
    if (prPegarSQL) {
      FechaStatus();
      FParametroTroca.reset();
      return false;
    }
    CriarLogInicio();
    FSessao = FDAOSqlLancamentos->GetSessaoHugeFile();
    FDAOAcoesTroca->SetSessaoImp(FSessao);
    FDAOAcoesTroca->SetSLSql_BeforePreContab(&FScriptBeforePreContab);
    FDAOAcoesTroca->SetPlanoTrocaNaConsulta(true);
    LeSelecao(false, true);
    if (!FSQLVarCFOPSped.empty() && FDAOAcoesTroca->GetTrocaAbortada() != trocaAbortar) {
      // The per-CFOP rows of the readings the first selection found without detail rows.
      const std::string wSegunda = FSQLVarCFOPSped;
      FSQLVarCFOPSped.clear();
      FDAOSqlLancamentos->CommandText("SELECT COUNT(R.BDCHAVE) BDQTD FROM (" + wSegunda + ") R", eaOpen);
      FTotLanc = FDAOSqlLancamentos->FieldByName("BDQTD").AsInteger();
      PreparaBlocos(wSegunda, OrdemRedZ(true));
      LeSelecao(true, false);
    }
    FechaStatus();
    FParametroTroca.reset();

    // The list holds the statement put in with the selection and what the matched rows appended.
    // An abort is said as such even when the refused rows were the only ones with statements.
    const bool wSemAcoes = FListaSqlTroca.Count() <= 1;
    if (!wSemAcoes) RemoveScriptsRepetidos();
    if (wSemAcoes && FDAOAcoesTroca->GetTrocaAbortada() != trocaAbortar) {
      MessageDlgKVT("Não foram encontradas ações de troca!", mtInformation, {mbOK}, 0);
    } else if (FDAOAcoesTroca->GetTrocaAbortada() == trocaAbortar) {
      FLogEvent.Add(FDAOAcoesTroca->GetMensagemTrocaAbortada());
      FLogEvent.Add("");
      for (int i = 0; i < FSLMsgBaixaAgrupada->Count(); ++i) FLogEvent.Add((*FSLMsgBaixaAgrupada)[i]);
      FLogEvent.Add("");
      FLogEvent.Grava(FDAOSqlLancamentos->Conexao(), CodEmp(), cTituloLog);
      MessageDlgKVT("Processo de aplicação do plano de trocas abortado!", mtWarning, {mbOK}, 0);
    } else if (Inconsistencias && Inconsistencias->Count() > 0) {
      // Nothing is applied; the list is shown below.
    } else {
      if (FDAOAcoesTroca->GetTrocaAbortada() == trocaNaoAbortar) {
        FLogEvent.Add(FDAOAcoesTroca->GetMensagemTrocaAbortada());
        for (int i = 0; i < FSLMsgBaixaAgrupada->Count(); ++i) FLogEvent.Add((*FSLMsgBaixaAgrupada)[i]);
        FLogEvent.Add("");
      }
      if (!prTrocarMSG) {
        FechaStatus();
        FBarraProgressao = TfrStatusProcesso::createStatusProcess(this, 0);
      }
      Status("Verificando notas com CC, aguarde...");
      if (VerificaLancamentosComCC()) {
        Status("Validando contas online, aguarde...");
        int wAnoMes = EditDataInicial ? EditDataInicial->GetData_AnoMesBD() : 0;
        if (wAnoMes <= 0) wAnoMes = GetRefMicro();
        TTextoSQL s("EXECUTE PROCEDURE SP_SETA_COMPETENCIA(");
        s << wAnoMes << ");";
        FListaSqlTroca.Insert(0, s.Texto());
        const bool wValidou = SetOnlineImpostos(true);
        if (!wValidou && !Inconsistencias && FInconsistenciasProprias) {
          // No list of the host to show the accounts' problems in: the first one is said.
          FechaStatus();
          const auto& i = FInconsistenciasProprias->Itens();
          MessageDlgKVT("Erro na aplicação do plano de trocas!\rErro: " +
                            (i.empty() ? std::string("contas da contabilização inválidas.") : i.front().FMensagem),
                        mtWarning, {mbOK}, 0);
        }
        if (wValidou && VerificaLancamentosComRateio()) {
          if ((TipoTrocaLancTroca == tltEntradas || TipoTrocaLancTroca == tltSaidas) && !PeriodoBloqueado)
            ExecutaContabilizacaoTemp(FListaSqlTroca);
          Status("Gravando alterações na base, aguarde...");
          // Every statement or none, on the run's own connection (its work tables are private to it).
          const std::string wErro = FDAOSqlLancamentos->Executa_Script(FListaSqlTroca);
          if (!wErro.empty()) {
            FechaStatus();
            MessageDlgKVT("Erro na aplicação do plano de trocas!\rErro: " + wErro, mtWarning, {mbOK}, 0);
          } else {
            // What derives from the entries: each step whole or not at all; one failed step and the
            // run is not reported finished.
            Regenera();
            FechaStatus();
            if (!FLogEvent.Vazio()) FLogEvent.Grava(FDAOSqlLancamentos->Conexao(), CodEmp(), cTituloLog);
            FDAOAcoesTroca->SalvaLogConsulta();
            if (FFalhasRegeneracao.empty()) {
              wGravou = true;
              MessageDlgKVT("Processo de aplicação do plano de trocas finalizado!", mtInformation, {mbOK}, 0);
            } else {
              std::string wFalhas;
              for (const auto& f : FFalhasRegeneracao) wFalhas += "\r" + f;
              MessageDlgKVT("Erro na aplicação do plano de trocas!\rErro: as alterações do plano foram gravadas, "
                            "mas não foi possível concluir:" + wFalhas,
                            mtWarning, {mbOK}, 0);
            }
          }
        }
      }
      FechaStatus();
    }
    FDAOAcoesTroca->Finaliza();
    // What the matching found is shown at the end.
    if (Inconsistencias && Inconsistencias->Count() > 0) Inconsistencias->Execute();
  } catch (const std::exception& e) {
    FechaStatus();
    FParametroTroca.reset();
    MessageDlgKVT(std::string("Erro na aplicação do plano de trocas!\rErro: ") + e.what(), mtWarning, {mbOK}, 0);
    return false;
  }
  return wGravou;
}

}  // namespace escrita
