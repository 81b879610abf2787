// The plan manager's logs (applied exchanges, wrong keys, per-kind message lines) and the small
// questions the application asks about the company, the screen and the loaded rows.

#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>

#include "entries/headers/NaturezaOperacao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESTROCADBMGRLogs_ {

namespace fs = std::filesystem;

constexpr const char* cMarcadorLog = "AtivaLogPlano.kvt";
constexpr const char* cPastaImportacao = "Integracao/Importacao/Plano de troca";
constexpr const char* cPastaConsulta = "Consulta/Plano de troca";

// Creates prPasta (with its parents) or raises with the reason.
void CriaPasta(const fs::path& prPasta) {
  std::error_code e;
  fs::create_directories(prPasta, e);
  if (e || !fs::is_directory(prPasta))
    throw Exception("Não foi possível criar a pasta dos logs do plano de trocas " + prPasta.string() +
                    (e ? ": " + e.message() : std::string()));
}

// The number that follows prMarcador in prTexto replaced by prNumero (prTexto unchanged when the
// marker or the number is missing).
std::string TrocaNumeroApos(const std::string& prTexto, const std::string& prMarcador, int prNumero) {
  const size_t p = prTexto.find(prMarcador);
  if (p == std::string::npos) return prTexto;
  size_t i = p + prMarcador.size();
  size_t f = i;
  while (f < prTexto.size() && std::isdigit(static_cast<unsigned char>(prTexto[f]))) ++f;
  if (f == i) return prTexto;
  return prTexto.substr(0, i) + std::to_string(prNumero) + prTexto.substr(f);
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRLogs_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGRLogs_;

// ---- logs

bool TOKA_BASE_TPLANOACOESTROCAMGR::LogPlanoAtivo() {
  std::error_code e;
  return fs::exists(fs::path(TAmbiente::GetPastaPrograma()) / cMarcadorLog, e);
}

std::string TOKA_BASE_TPLANOACOESTROCAMGR::ArquivoLog(const std::string& prPasta, const std::string& prSufixo) const {
  const fs::path wPasta = fs::path(TAmbiente::GetPastaDados()) / prPasta;
  CriaPasta(wPasta);
  const std::string wNome =
      PadLeft(std::to_string(FCodEmp), 6, '0') + "_" + FormatDateTime("yyyymmdd.hh.nn.ss", Now()) + prSufixo + ".txt";
  return (wPasta / wNome).string();
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SalvaLogImportacao() {
  if (!FChavesAplicadasPlanoTroca || !LogPlanoAtivo()) return;
  FChavesAplicadasPlanoTroca->SaveToFile(ArquivoLog(cPastaImportacao, ""));
}

void TOKA_BASE_TPLANOACOESTROCAMGR::SalvaLogConsulta() {
  if (!FChavesAplicadasPlanoTroca || !LogPlanoAtivo()) return;
  FChavesAplicadasPlanoTroca->SaveToFile(ArquivoLog(cPastaConsulta, ""));
}

void TOKA_BASE_TPLANOACOESTROCAMGR::GravaListaChavesErradas() {
  if (!FListaChavesErradas || FListaChavesErradas->Count() == 0) return;
  FListaChavesErradas->SaveToFile(ArquivoLog(cPastaImportacao, "_ERROCHAVE"), teWindows1252);
  FListaChavesErradas->Clear();
}

std::string TOKA_BASE_TPLANOACOESTROCAMGR::ReplaceMensagemLog(const std::string& prTipo, int prChaveLanc,
                                                              int prOrdem, int prOrdemProd, int prChavePlano) {
  TStringList* wLista = prTipo.find("Mov.Produto") != std::string::npos ? FMensagemAntProdList.get()
                        : prTipo.find("CFOP") != std::string::npos      ? FMensagemAntItemList.get()
                        : prTipo.find("Lançamento") != std::string::npos ? FMensagemAntLanList.get()
                                                                          : FMensagemAntRedZList.get();
  std::string wModelo;
  bool wAchou = false;
  for (int i = 0; wLista && i < wLista->Count() && !wAchou; ++i) {
    const std::string& l = (*wLista)[i];
    const size_t v = l.find(',');
    if (v != std::string::npos && Trim(l.substr(0, v)) == std::to_string(prChavePlano)) {
      wModelo = l.substr(v + 1);
      wAchou = true;
    }
  }
  if (!wAchou) {
    FAddMensagem = false;
    return {};
  }
  std::string w = TrocaNumeroApos(wModelo, "Chave ", prChaveLanc);
  const bool wRedZ = ContainsText(w, "redução z");
  if (w.find("CFOP") != std::string::npos && !wRedZ) w = TrocaNumeroApos(w, "CFOP ", prOrdem);
  if (w.find("pro") != std::string::npos) w = TrocaNumeroApos(w, "pro", prOrdemProd);
  if (w.find("ordem") != std::string::npos && wRedZ && prOrdem > 0) w = TrocaNumeroApos(w, "ordem ", prOrdem);
  FAddMensagem = w != wModelo;
  return w;
}

void TOKA_BASE_TPLANOACOESTROCAMGR::MensagemLog(int prChaveLanc, int prOrdem, int prOrdemProd, int prChavePlano) {
  FAddMensagem = true;
  const std::pair<const char*, std::string*> cTipos[] = {{"Mov.Produto", &FMensagemAntProd},
                                                         {"CFOP", &FMensagemAntItem},
                                                         {"Lançamento", &FMensagemAntLanc},
                                                         {"Redução Z", &FMensagemAntRedZ}};
  for (const auto& [t, m] : cTipos) {
    *m = ReplaceMensagemLog(t, prChaveLanc, prOrdem, prOrdemProd, prChavePlano);
    if (!FAddMensagem) continue;
    if (!FChavesAplicadasPlanoTroca) FChavesAplicadasPlanoTroca = new TStringListWriter(this);
    FChavesAplicadasPlanoTroca->Add(*m);
  }
}

// ---- questions

bool TOKA_BASE_TPLANOACOESTROCAMGR::GetPlanoCCAuto() {
  if (!FDAOEmpresaSQL) return false;
  const int wRefData = FDataIni ? FDataIni->GetData_AnoMesBD() : 0;
  const int wReferencia = wRefData > 0 ? wRefData : GetRefMicro();
  const int wEmpresa = FDAOEmpresaSQL->FieldByName("BDCODEMP").AsInteger();
  const TField& wCentro = FDAOEmpresaSQL->FieldByName("BDCODCENTROS");
  if (wCentro.IsNull() || Trim(wCentro.AsString()).empty() || wCentro.AsInteger() == 0) return false;
  TSQLMGRDoPool wSQL;
  TTextoSQL w(
      "select coalesce(EMP.BDCODPLANOCCAUTO, 0) BDPLANO "
      "from (select FIRST 1 EMP.BDCODPLANOCCAUTO "
      "from OKA_BASE_TEMPPARINTEG EMP "
      "WHERE (EMP.BDCODEMP = ");
  w << wEmpresa << ") AND (EMP.BDREFEMP <= " << wReferencia
    << ") "
       "order by EMP.BDREFEMP desc) EMP "
       "inner join OKA_BASE_TPLANOCCAUTOMATICO CC on (EMP.BDCODPLANOCCAUTO = CC.BDCODPLANOCCAUTO) "
       " where (CC.BDCODCENTRO = "
    << wCentro.AsInteger() << ") ";
  wSQL->CommandText(w.Texto());
  return !wSQL->IsEmpty();
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::TemRetencoes() {
  if (!FFiltrosTelaTroca) return false;
  const auto& f = *FFiltrosTelaTroca;
  for (const TCheckBox_Padrao_KVT* c : {f.EditckRetPIS, f.EditckRetCofins, f.EditckRetCSLL, f.EditckRetIRRF,
                                        f.EditckRetINSS, f.EditckRetISS, f.EditckRETGERAL})
    if (TFiltrosTelaTroca::Marcada(c)) return true;
  return false;
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::isCampoFiltroChecked(TCamposCheckFiltro prCampo) {
  return FFiltrosTelaTroca && TFiltrosTelaTroca::Marcada(FFiltrosTelaTroca->Caixa(prCampo));
}

bool TOKA_BASE_TPLANOACOESTROCAMGR::VerificaParametroDevolucao() {
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->SetConexao(&Conexao());
  wSQL->SetCompentencia(GetRefMicro());
  TTextoSQL w(
      "select BDINCTRIB+1 as BDCONFINCTRIB, BDCREDITODEV "
      "from VW_INT_SPEDPISCOFINS_REF "
      "where BDCODEMP = ");
  w << FCodEmp;
  wSQL->CommandText(w.Texto());
  if (wSQL->IsEmpty()) return false;
  const TField& wCredito = wSQL->FN("BDCREDITODEV");
  return wSQL->FN("BDCONFINCTRIB").AsInteger() == 2 && !wCredito.IsNull() && wCredito.AsBoolean();
}

void TOKA_BASE_TPLANOACOESTROCAMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_BASE_TPLANOACOESTROCA::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const TListaPK wPK = GetObjListaPK();
  const std::string wLinha = "Plano " + std::to_string(GetCODPLATROCA()) + ", chave " + std::to_string(GetCHAVE());
  auto wNaturezaExiste = [&](int prCodNat) {
    TNaturezaOperacaoMGR* n = NaturezasProprias();
    TGuardaPosicao wPosicao(*n);
    return n->SearchKey("BDCODNAT", {Variant(prCodNat)});
  };
  if (FDAONaturezaOperacao && GetCODNAT() > 0 && !wNaturezaExiste(GetCODNAT()))
    prLista->Add_Atencao(wLinha + ": natureza não cadastrada na base!", false, &wPK);
  if (FDAONCM && GetNCMPROD() != 0) {
    TGuardaPosicao wPosicao(*FDAONCM);
    if (!FDAONCM->Localiza(GetNCMPROD()))
      prLista->Add_Atencao(wLinha + ": NBM-NCM/SH não existente na base ou inconsistente!", false, &wPK);
  }
  if (FDAONaturezaOperacao && GetCODNATLANCACAO() > 0 && !wNaturezaExiste(GetCODNATLANCACAO()))
    prLista->Add_Atencao(wLinha + ": natureza do lançamento não cadastrada na base!", false, &wPK);
}

}  // namespace escrita
