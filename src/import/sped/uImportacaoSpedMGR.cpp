#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoC100Padrao.h"
#include "import/writers/uImportacaoC190Padrao.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TVINCMODESPDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "entries/headers/Observacao.h"
#include "import/framework/uUtilImportacao_Variantes_Treeview.h"
#include "import/sped/uConferenciaLinhasSped.h"
#include "import/sped/uImportacaoSpedProducaoConjunta.h"
#include "import/stock/uImportacaoProducaoConjunta.h"
#include "import/stock/uProducaoConjuntaDBMGR.h"
#include "import/writers/uImportacaoC190Padrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"

namespace escrita {

namespace uImportacaoSpedMGR_ {

int64_t AgoraMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace uImportacaoSpedMGR_

// ---- Records -----------------------------------------------------------------------------------

void TLancamentoEntSaiFields::LimpaLancamentoEntSaiFields() {
  const std::string wCGC = FCGCTer, wIE = FIETer;
  *this = TLancamentoEntSaiFields();
  FCGCTer = wCGC;
  FIETer = wIE;
}

void TLancamentoItemEntSaiFields::LimpaLancamentoItemEntSaiFields() {
  FChave = FORDEM = FAltCodOBS = 0;
  FCODNAT = -1;
  for (Currency* c : {&FALIQICMS, &FALIQST, &FBASEICMS, &FBASEIPI, &FBASEST, &FISENTASICMS, &FISENTASIPI,
                      &FOUTRASICMS, &FOUTRASIPI, &FVLRIPI, &FVLRST, &FVLRICMS, &FVLRCONTAB, &FDESCONTO, &FVLRFRETE,
                      &FBaseImcsOriginal, &FVlrContOriginal, &FSTOriginal, &FOutImpOriginal, &FIPIOriginal})
    *c = Currency(-1);
  FCSTICMS = "#";
  FCODOBS = Variant();
  FNOMEOBS.clear();
}

void TLancamentoProdutosFields::LimpaLancamentoProdutosFields() {
  FChave = FORDEM = FORDEMPRO = FCODCTA = FCODPROD = FAltCODPROD = FCODNAT = 0;
  FCODEXPCSTIPI = -1;
  for (Currency* c : {&FQTDITEM, &FVLRITEM, &FVLRDESC, &FVLRDESPACESSORIA, &FREDBCICMS, &FBCICMS, &FBCPIS, &FBCST,
                      &FBCIPI, &FBCCOFINS, &FBCISSQN, &FALIQICMS, &FALIQPIS, &FALIQST, &FALIQIPI, &FALIQCOFINS,
                      &FALIQISSQN, &FVLRICMS, &FVLRPIS, &FVLRST, &FVLRIPI, &FVLRCOFINS, &FVLRISSQN, &FVLRABATNT})
    *c = Currency(-1);
  FCSTCOF = FCSTICMS = FCSTPIS = FCODPRODARQ = FPISCOFQTD = "#";
  FCODCSTCOF = FCODCSTICMS = FCODCSTPIS = FCODCSTIPI = FCODFATCON = Variant();
  FDESCPROD.clear();
  FMOVFISICO = "TRUE";
}

void TCadTanquesFields::LimpaCadTanquesFields() {
  FCODTANQUEATU = FNUMERO = FAltCODTANQUE = FAltCODPROD = FCODPRO = FCAPTANQUE = 0;
  FDATAMOV = TDateTime(0.0);
  FAPELIDO.clear();
  FDESCPROD.clear();
  FCodSaida.clear();
  FInconsistencia = false;
}

// ---- Creation ----------------------------------------------------------------------------------

TImportacaoSpedMGR::TImportacaoSpedMGR(TComponent* prOwner) : TImportacao_EmpresaDataIniFim_Torvane_MGR(prOwner) {
  // The block-0 registry handlers work on the objects of the current pass.
  SetHandlerRegistro("0150", [this] { SetDadosParticipantes(); });
  SetHandlerRegistro("0190", [this] { SetDadosUnidadesMedidas(); });
  SetHandlerRegistro("0200", [this] { SetDadosProdutos(); });
  SetHandlerRegistro("0400", [this] { SetDadosNaturezaOperacao(); });
  SetHandlerRegistro("0460", [this] { SetDadosObservacoes(); });
  // Goods documents.
  SetHandlerRegistro("C100", [this] { SetDadosC100(); });
  SetHandlerRegistro("C101", [this] { SetDadosC101(); });
  SetHandlerRegistro("C170", [this] { SetDadosC170(); });
  SetHandlerRegistro("C190", [this] { SetDadosC190(); });
  SetHandlerRegistro("C191", [this] { SetDadosC191(); });
  // Document complements C110 to C197 and D195/D197.
  SetHandlerRegistro("C175", [this] { SetDadosC175(); });
  SetHandlerRegistro("C110", [this] { SetDadosC110(); });
  SetHandlerRegistro("C111", [this] { SetDadosC111(); });
  SetHandlerRegistro("C112", [this] { SetDadosC112(); });
  SetHandlerRegistro("C113", [this] { SetDadosC113(); });
  SetHandlerRegistro("C114", [this] { SetDadosC114(); });
  SetHandlerRegistro("C115", [this] { SetDadosC115(); });
  SetHandlerRegistro("C116", [this] { SetDadosC116(); });
  SetHandlerRegistro("C120", [this] { SetDadosC120(); });
  SetHandlerRegistro("C140", [this] { SetDadosC140(); });
  SetHandlerRegistro("C141", [this] { SetDadosC141(); });
  SetHandlerRegistro("C160", [this] { SetDadosC160(); });
  SetHandlerRegistro("C171", [this] { SetDadosC171(); });
  SetHandlerRegistro("C173", [this] { SetDadosC173(); });
  SetHandlerRegistro("C176", [this] { SetDadosC176(); });
  SetHandlerRegistro("C177", [this] { SetDadosC177(); });
  SetHandlerRegistro("C178", [this] { SetDadosC178(); });
  SetHandlerRegistro("C180", [this] { SetDadosC180(); });
  SetHandlerRegistro("C181", [this] { SetDadosC181(); });
  SetHandlerRegistro("C185", [this] { SetDadosC185(); });
  SetHandlerRegistro("C186", [this] { SetDadosC186(); });
  SetHandlerRegistro("C195", [this] { SetDadosC195(); });
  SetHandlerRegistro("C197", [this] { SetDadosC197(); });
  SetHandlerRegistro("D195", [this] { SetDadosD195(); });
  SetHandlerRegistro("D197", [this] { SetDadosD197(); });

  // Utility and transport documents (C500 to C597, D100 to D190, D500 to D590).
  SetHandlerRegistro("C500", [this] { SetDadosC500(); });
  SetHandlerRegistro("C510", [this] { SetDadosC510(); });
  SetHandlerRegistro("C590", [this] { SetDadosC590(); });
  SetHandlerRegistro("C595", [this] { SetDadosC595(); });
  SetHandlerRegistro("C597", [this] { SetDadosC597(); });
  SetHandlerRegistro("D500", [this] { SetDadosD500(); });
  SetHandlerRegistro("D510", [this] { SetDadosD510(); });
  SetHandlerRegistro("D530", [this] { SetDadosD530(); });
  SetHandlerRegistro("D590", [this] { SetDadosD590(); });
  SetHandlerRegistro("D100", [this] { SetDadosD100(); });
  SetHandlerRegistro("D101", [this] { SetDadosD101(); });
  SetHandlerRegistro("D110", [this] { SetDadosD110(); });
  SetHandlerRegistro("D120", [this] { SetDadosD120(); });
  SetHandlerRegistro("D130", [this] { SetDadosD130(); });
  SetHandlerRegistro("D160", [this] { SetDadosD160(); });
  SetHandlerRegistro("D161", [this] { SetDadosD161(); });
  SetHandlerRegistro("D162", [this] { SetDadosD162(); });
  SetHandlerRegistro("D190", [this] { SetDadosD190(); });

  // Cash-register machines, readings and their items (C400 to C490, D350 to D390).
  SetHandlerRegistro("C400", [this] { SetDadosMaquinaMRC(-1); });
  SetHandlerRegistro("D350", [this] { SetDadosMaquinaMRC(3); });
  for (const char* r : {"C405", "D355"}) SetHandlerRegistro(r, [this] { SetDadosReducaoZ(); });
  for (const char* r : {"C420", "D365"}) SetHandlerRegistro(r, [this] { SetDadosTotalizadoresReducaoZ(); });
  SetHandlerRegistro("C425", [this] { SetDadosC425(); });
  SetHandlerRegistro("C425Aliq", [this] { SetDadosC425Aliq(); });
  SetHandlerRegistro("C425AliqISS", [this] { SetDadosC425AliqISS(); });
  SetHandlerRegistro("C460", [this] { SetDadosDocECF(); });
  SetHandlerRegistro("C470", [this] { SetDadosItemDocECF(); });
  SetHandlerRegistro("C480", [this] { SetDadosC480(); });
  SetHandlerRegistro("C490", [this] { SetDadosC490(false); });
  SetHandlerRegistro("D390", [this] { SetDadosC490(true); });

  // Consumer notes, passenger tickets and SAT coupons (C300 to C390, D300 to D420, C800, C850).
  SetHandlerRegistro("C300", [this] { SetDadosC300(); });
  SetHandlerRegistro("C320", [this] { SetDadosC320(); });
  SetHandlerRegistro("C321", [this] { SetDadosC321(); });
  SetHandlerRegistro("C350", [this] { SetDadosC350(); });
  SetHandlerRegistro("C370", [this] { SetDadosC370(); });
  SetHandlerRegistro("C380", [this] { SetDadosC380(); });
  SetHandlerRegistro("C390", [this] { SetDadosC390(); });
  SetHandlerRegistro("D300", [this] { SetDadosD300(); });
  SetHandlerRegistro("D301", [this] { SetDadosD301(); });
  SetHandlerRegistro("D310", [this] { SetDadosD310(); });
  SetHandlerRegistro("D400", [this] { SetDadosD400(); });
  SetHandlerRegistro("D410", [this] { SetDadosD410(); });
  SetHandlerRegistro("D411", [this] { SetDadosD301(); });
  SetHandlerRegistro("D420", [this] { SetDadosD420(); });
  SetHandlerRegistro("C800", [this] { SetDadosC800(); });
  SetHandlerRegistro("C850", [this] { SetDadosC850(); });

  // Assessments, sub-assessments, inventory and card operations (E100 to E316, 1900 to 1926, H005 to H030, 1600, 1601).
  for (const auto& [wReg, wHandler] : std::initializer_list<std::pair<const char*, void (TImportacaoSpedMGR::*)()>>{
           {"E100", &TImportacaoSpedMGR::SetDadosE100}, {"E111", &TImportacaoSpedMGR::SetDadosE111},
           {"E112", &TImportacaoSpedMGR::SetDadosE112}, {"E113", &TImportacaoSpedMGR::SetDadosE113},
           {"E115", &TImportacaoSpedMGR::SetDadosE115}, {"E116", &TImportacaoSpedMGR::SetDadosE116},
           {"E200", &TImportacaoSpedMGR::SetDadosE200}, {"E220", &TImportacaoSpedMGR::SetDadosE220},
           {"E230", &TImportacaoSpedMGR::SetDadosE230}, {"E240", &TImportacaoSpedMGR::SetDadosE240},
           {"E250", &TImportacaoSpedMGR::SetDadosE250}, {"E300", &TImportacaoSpedMGR::SetDadosE300},
           {"E316", &TImportacaoSpedMGR::SetDadosE316}, {"1900", &TImportacaoSpedMGR::SetDados1900},
           {"1910", &TImportacaoSpedMGR::SetDados1910}, {"1921", &TImportacaoSpedMGR::SetDados1921},
           {"1922", &TImportacaoSpedMGR::SetDados1922}, {"1923", &TImportacaoSpedMGR::SetDados1923},
           {"1926", &TImportacaoSpedMGR::SetDados1926}, {"H005", &TImportacaoSpedMGR::SetDadosH005},
           {"H010", &TImportacaoSpedMGR::SetDadosH010}, {"1600", &TImportacaoSpedMGR::SetDados1600},
           {"1601", &TImportacaoSpedMGR::SetDados1601}})
    SetHandlerRegistro(wReg, [this, h = wHandler] { (this->*h)(); });

  // Block 0 complements, fixed assets, CIAP and block 1 (0210, 0220, 0221, 0300, 0305, 0450, G125 to G140, 1100 to 1370).
  SetHandlerRegistro("0220", [this] { SetDados0220(); });
  SetHandlerRegistro("0450", [this] { SetDados0450(); });
  SetHandlerRegistro("1100", [this] { SetDados1100(); });
  SetHandlerRegistro("1105", [this] { SetDados1105(); });
  SetHandlerRegistro("1110", [this] { SetDados1110(); });
  SetHandlerRegistro("1300", [this] { SetDados1300(); });
  SetHandlerRegistro("1310", [this] { SetDados1310(); });
  SetHandlerRegistro("1320", [this] { SetDados1320(); });
  SetHandlerRegistro("1350", [this] { SetDados1350(); });
  SetHandlerRegistro("1360", [this] { SetDados1360(); });
  SetHandlerRegistro("1370", [this] { SetDados1370(); });

  // Service documents, other documents and real-estate operations (A100 to A170, F100, F200).
  SetHandlerRegistro("A100", [this] { SetDadosA100(); });
  SetHandlerRegistro("A110", [this] { SetDadosA110(); });
  SetHandlerRegistro("A120", [this] { SetDadosA120(); });
  SetHandlerRegistro("A170", [this] { SetDadosA170(); });
  SetHandlerRegistro("F100", [this] { SetDadosF100(); });
  SetHandlerRegistro("F200", [this] { SetDadosF200(); });

  // Block K (K200 to K280).
  SetHandlerRegistro("K200", [this] { SetDadosK200(); });
  SetHandlerRegistro("K210", [this] { SetDadosK210(); });
  SetHandlerRegistro("K215", [this] { SetDadosK215(); });
  SetHandlerRegistro("K220", [this] { SetDadosK220(); });
  SetHandlerRegistro("K230", [this] { SetDadosK230(); });
  SetHandlerRegistro("K235", [this] { SetDadosK235(); });
  SetHandlerRegistro("K250", [this] { SetDadosK250(); });
  SetHandlerRegistro("K255", [this] { SetDadosK255(); });
  SetHandlerRegistro("K260", [this] { SetDadosK260(); });
  SetHandlerRegistro("K265", [this] { SetDadosK265(); });
  SetHandlerRegistro("K270", [this] { SetDadosK270(); });
  SetHandlerRegistro("K275", [this] { SetDadosK275(); });
  SetHandlerRegistro("K280", [this] { SetDadosK280(); });

  // Fixed assets and CIAP (0300, 0305, G125 to G140), product composition (0210, 0221).
  SetHandlerRegistro("0300", [this] { SetDados0300(); });
  SetHandlerRegistro("0305", [this] { SetDados0305(); });
  SetHandlerRegistro("G125", [this] { SetDadosG125(); });
  SetHandlerRegistro("G130", [this] { SetDadosG130(); });
  SetHandlerRegistro("G140", [this] { SetDadosG140(); });
  SetHandlerRegistro("0210", [this] { SetDados0210(); });
  SetHandlerRegistro("0221", [this] { SetDados0221(); });
}

TImportacaoSpedMGR::~TImportacaoSpedMGR() {
  // Nothing is committed here: rows not sent stay out of their session.
  LiberaObjetosPassagem();
  LiberaRecords();
  RemoveTemporario();
}

TImportacaoSpedMGR* TImportacaoSpedMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoSpedMGR(prOwner);
  w->Inicializa();
  // In the unattended service a run started without an owner belongs to the importer's owner.
  if (!w->GetDonoExecucao() && TAmbiente::GetDesassistido()) w->SetDonoExecucao(prOwner);
  w->FTipoSped = SpedICMS;
  return w;
}

bool TImportacaoSpedMGR::Inicializa() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Inicializa();
  FPerfilSped = -1;
  FTipoImportacaoAutomatica = tiaNenhum;
  FCriaNodos = true;
  FIgnoraData = FVerificaNotasLancadas = FIsSpedContribuicoes = false;
  FSLFiliais.clear();
  FChavesInsercao.clear();
  FEmpresasChaves.clear();
  FChavesNFeDuplicada.clear();
  FChavesDuplicadasFiliais.clear();
  FDocumentosDaExecucao.Limpa();
  FDocumentosDaExecucaoTexto.clear();
  FDataInicialBlocoK = FDataFinalBlocoK = TDateTime(0.0);
  FDataInicioBloqueio = FDataFinalBloqueio = TDateTime(0.0);
  return true;
}

void TImportacaoSpedMGR::SetHandlerRegistro(const std::string& prRegistro, THandlerRegistro prHandler) {
  FHandlers[UpperCase(prRegistro)] = std::move(prHandler);
}

TCheckBox_Padrao_KVT* TImportacaoSpedMGR::GetOpcao(const std::string& prCampo) const {
#define ESCRITA_BUSCA_OPCAO(Campo, Setter) \
  if (prCampo == #Campo) return Campo;
  ESCRITA_OPCOES_SPED(ESCRITA_BUSCA_OPCAO)
#undef ESCRITA_BUSCA_OPCAO
  return nullptr;
}

void TImportacaoSpedMGR::SetDataBloqueio(TDateTime prData) {
  if (prData < FDataIni && (FDataInicioBloqueio.Value == 0 || FDataInicioBloqueio < prData))
    FDataInicioBloqueio = prData;
  if (FDataFim < prData && (FDataFinalBloqueio.Value == 0 || prData < FDataFinalBloqueio))
    FDataFinalBloqueio = prData;
}

// ---- Value functions ---------------------------------------------------------------------------

int TImportacaoSpedMGR::GetValorInt(const std::string& prTexto, int prPadrao) {
  return StrToIntDef(Trim(prTexto), prPadrao);
}

int TImportacaoSpedMGR::GetCodProdRegistro(const std::string& prCodigoArquivo) {
  const std::string wCodigo = Trim(prCodigoArquivo);
  if (wCodigo.empty() || FCodEmp <= 0) return 0;
  if (FCadPro_VincDAO && FCadPro_VincDAO->Active() &&
      FCadPro_VincDAO->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(FCodEmp), Variant(wCodigo)})) {
    const int wProd = StrToIntDef(Trim(FCadPro_VincDAO->CampoTexto("BDCODPROD")), 0);
    if (wProd > 0) return wProd;
  }
  // The file's code reaches the statement only as a quoted literal.
  TTextoSQL w("SELECT FIRST 1 V.BDCODPROD FROM TCADPRO_VINC V WHERE V.BDCODEMP = ");
  w << FCodEmp << " AND V.BDCODSAIDA = ";
  w.Literal(wCodigo);
  w << " AND V.BDCODPROD SIMILAR TO '[0-9]{1,9}' ORDER BY CAST(V.BDCODPROD AS INTEGER)";
  const Variant v = TConexaoBanco::Atual().ValorSQL(w.Texto());
  return v.IsNull() ? 0 : StrToIntDef(Trim(v.AsStringDef()), 0);
}

Currency TImportacaoSpedMGR::GetValorCurr(std::string_view prTexto) {
  // Several values a line: the text is trimmed as a view, not copied.
  size_t i = 0, n = prTexto.size();
  while (i < n && static_cast<unsigned char>(prTexto[i]) <= ' ') ++i;
  while (n > i && static_cast<unsigned char>(prTexto[n - 1]) <= ' ') --n;
  const std::string_view t = prTexto.substr(i, n - i);
  if (t.find('.') != std::string_view::npos && t.find(',') == std::string_view::npos) return Currency(0);
  Currency w;
  return Currency::TryParse(t, w) ? w : Currency(0);
}

double TImportacaoSpedMGR::GetValorExt(const std::string& prTexto) { return GetValorCurr(prTexto).ToDouble(); }

std::string TImportacaoSpedMGR::GetCodigoItemArquivo(const std::string& prCodigo) {
  std::string w;
  for (char c : prCodigo)
    if (c != '"') w.push_back(c);
  return w;
}

TDateTime TImportacaoSpedMGR::GetDataFormatada(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.empty()) return TDateTime(-1.0);
  TDateTime w;
  bool wOk = t.size() == 8;
  for (char c : t) wOk = wOk && c >= '0' && c <= '9';
  if (!wOk || !TryEncodeDate(std::atoi(t.substr(4, 4).c_str()), std::atoi(t.substr(2, 2).c_str()),
                             std::atoi(t.substr(0, 2).c_str()), w))
    throw EConvertError("'" + t + "' não é uma data válida.");
  return w;
}

TDateTime TImportacaoSpedMGR::GetDataRegistro(const std::vector<std::string>& prCampos) const {
  auto wCampo = [&prCampos](size_t i) { return i < prCampos.size() ? Trim(prCampos[i]) : std::string(); };
  if (!wCampo(11).empty()) return GetDataFormatada(wCampo(11));
  if (!wCampo(10).empty()) return GetDataFormatada(wCampo(10));
  return FDataFim;
}

int TImportacaoSpedMGR::GetCodTipoSped() const {
  if (FTipoSped == SpedICMS) return 103;
  if (FTipoSped == SpedEFD) return 104;
  return 0;
}

bool TImportacaoSpedMGR::GetCheckBoxChecked(const TCheckBox_Padrao_KVT* prBox) { return prBox && prBox->Checked(); }

int TImportacaoSpedMGR::GetEditCodigoValor(const TEdit_Codigo_Search_KVT* prEdit) {
  return prEdit ? prEdit->GetCodigo() : 0;
}

std::string TImportacaoSpedMGR::GetEditStringText(const TEdit* prEdit) {
  return prEdit ? Trim(prEdit->Text()) : std::string();
}

bool TImportacaoSpedMGR::GetLancarNF(int prIndOper, int prCodSitNF, bool prValidaExtemporanea,
                                     TDateTime prDataEmissao) const {
  bool wDentro = (!(prDataEmissao < FDataIni) && !(FDataFim < prDataEmissao)) || prCodSitNF == 2 || FIgnoraData;
  if (!wDentro && prValidaExtemporanea && prDataEmissao < FDataFim)
    wDentro = (prIndOper == 0 && prCodSitNF == 1) || (prIndOper == 1 && (prCodSitNF == 1 || prCodSitNF == 7));
  if (!wDentro) return false;
  if (prIndOper == 0) return GetCheckBoxChecked(FEditckEntrada);
  if (prIndOper == 1) return GetCheckBoxChecked(FEditckSaida);
  if (prIndOper == 2) return GetCheckBoxChecked(FEditCkServico);
  return true;
}

bool TImportacaoSpedMGR::GetLancaProdutos(int prIndOper) const {
  if (prIndOper == 0) return FLancaProdEnt;
  if (prIndOper == 1) return FLancaProdSai;
  return true;
}

std::vector<std::string> TImportacaoSpedMGR::GetRegKVT(const std::string& prRegistro) {
  FSLArquivo.Next();
  if (!FSLArquivo.FEof) {
    std::vector<std::string> w = SplitCamposLinha(FSLArquivo.GetStr());
    if (w.size() > 1 && SameText(w[1], prRegistro)) return w;
  }
  FSLArquivo.Prior();
  return {};
}

std::string TImportacaoSpedMGR::GetChaveSpedLan() const {
  const TLancamentoEntSaiFields* L = FLancamentoEntSaiFields;
  if (!L) return std::string();
  // The key the document's rows carry, once its C100 set it (an extemporaneous exit's issue date is
  // the period's end, its key keeps the file's date).
  if (!L->FChaveSped.empty()) return L->FChaveSped;
  const std::string wDigitos = TiraTodosSinais(L->FChaveNFE == "#" ? std::string() : L->FChaveNFE);
  if (!wDigitos.empty()) return "DFE=" + wDigitos;
  return std::string("NOTA=#") + (L->FIndOper == 1 ? "SAI" : "ENT") + "#" + L->FModelo + "#" + L->FSerie + "#" +
         IntToStr(L->FNumDocIni) + "#" + (L->FDataEmissao.Value > 0 ? FormatDateTime("ddmmyyyy", L->FDataEmissao) : "") +
         "#";
}

void TImportacaoSpedMGR::MarcaInicioDocumento() {
  TDAOFactory::MarcaDocumento(this, FRetidosAntesDocumento, FGeracaoMarcas);
  FMarcaDocumento = !FRetidosAntesDocumento.empty();
}

void TImportacaoSpedMGR::RecusaDocumentoFalhaBanco(const std::string& prMensagem) {
  TDAOFactory::DesfazDesde(FRetidosAntesDocumento);
  FMarcaDocumento = false;
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  const std::string wChave = r ? TiraTodosSinais(r->FChaveNFE == "#" ? std::string() : r->FChaveNFE) : std::string();
  int wLinhaC100 = FLinhaAtual;
  std::array<unsigned long long, 3> wChaveNumerica{};
  const bool wNumerica = ChaveDocumentoNumerica(wChave, wChaveNumerica);
  if (!wChave.empty()) {
    if (wNumerica) {
      if (const int* w = FDocumentosDaExecucao.Procura(ChaveExecucao(wChaveNumerica))) wLinhaC100 = *w;
    } else if (const auto it = FDocumentosDaExecucaoTexto.find(IntToStr(FCodEmp) + "|" + wChave);
               it != FDocumentosDaExecucaoTexto.end()) {
      wLinhaC100 = it->second;
    }
  }
  FInconsistencias->Add_Erro("Falha do banco de dados ao gravar o documento do C100 da linha " + IntToStr(wLinhaC100) +
                             (wChave.empty() ? std::string() : " (chave " + wChave + ")") + ", na linha " +
                             IntToStr(FLinhaAtual) + ": o documento não foi importado e nada dele foi gravado (" +
                             TextoBancoUmaLinha(prMensagem) + ").");
  // Its later lines see a document that is not imported; a copy later in the file may be.
  if (!wChave.empty()) {
    if (wNumerica) FDocumentosDaExecucao.Remove(ChaveExecucao(wChaveNumerica));
    else FDocumentosDaExecucaoTexto.erase(IntToStr(FCodEmp) + "|" + wChave);
  }
  if (r) {
    r->FNotaDuplicada = true;
    r->FIndOper = -1;
    r->FChave = 0;
  }
}

bool TImportacaoSpedMGR::GetChaveDuplicada(const std::string& prChave) {
  // A file with no key already stored (the usual one) masks none of its keys here.
  if (FChavesNFeDuplicada.empty() && FChavesDuplicadasFiliais.empty()) return false;
  const std::string wMascara = TChaveNFE::GetMask(prChave);
  // A branch's pass of an EFD Contribuições file looks among the keys found for that branch.
  if (FCodMatriz > 0 && FCodEmp != FCodMatriz ? !FChavesDuplicadasFiliais.count({FCodEmp, wMascara})
                                              : !FChavesNFeDuplicada.count(wMascara))
    return false;
  FInconsistencias->Add_Atencao("Chave: " + wMascara + " não importada, a mesma já se encontra na base!");
  return true;
}

bool TImportacaoSpedMGR::PodeLancarC11X(const std::string& prRegistro) {
  if (FOrdemIC >= 1) return true;
  const TLancamentoEntSaiFields* L = FLancamentoEntSaiFields;
  const int wOper = L ? L->FIndOper : -1;
  FInconsistencias->Add_Atencao(std::string("Lançamento de ") + (wOper == 0 ? "entrada" : "saída") + " chave " +
                                    IntToStr(L ? L->FChave : 0) + ", modelo " + (L ? L->FModelo : std::string()) +
                                    ": Registro " + prRegistro + " sem registro C110 anterior!",
                                false, GetChaveSpedLan());
  return false;
}

void TImportacaoSpedMGR::SincronizaLeitorAuxiliar() {
  if (FSLArquivoAux.GetCount() == 0 && FSLArquivoAux.FEof) return;
  const std::string& wLinha = FSLArquivo.GetStr();
  if (FSLArquivoAux.FEof || FSLArquivoAux.GetStr() != wLinha) {
    // Forward first; a line already passed (a new pass) is found from the start.
    if (!FSLArquivoAux.SeekLine(wLinha)) {
      FSLArquivoAux.First();
      FSLArquivoAux.SeekLine(wLinha);
    }
  }
  FSLArquivoAux.Next();
}

// ---- Records of a pass and the unattended option set -------------------------------------------

void TImportacaoSpedMGR::LiberaRecords() {
  delete FLancamentoEntSaiFields;
  delete FLancamentoItemEntSaiFields;
  delete FLancamentoProdutosFields;
  delete FVariasAliquotasFields;
  delete FCadTanquesFields;
  FLancamentoEntSaiFields = nullptr;
  FLancamentoItemEntSaiFields = nullptr;
  FLancamentoProdutosFields = nullptr;
  FVariasAliquotasFields = nullptr;
  FCadTanquesFields = nullptr;
}

void TImportacaoSpedMGR::IniciarVariaveis() {
  FOrdemIC = FOrdem0210 = FOrdem0220 = FOrdem0221 = 0;
  FIndOpUltNota = FIndOpUltNotaC500 = -1;
  FCodSitNFAnt = 0;
  FDataUltLanc = TDateTime(0.0);
  FMRCDuplicada = FIsSpedfiscal = false;
  FImportandoUniMed = true;
  LiberaRecords();
  FLancamentoEntSaiFields = new TLancamentoEntSaiFields();
  FLancamentoItemEntSaiFields = new TLancamentoItemEntSaiFields();
  FLancamentoProdutosFields = new TLancamentoProdutosFields();
  FVariasAliquotasFields = new TVariasAliquotasFields();
  FCadTanquesFields = new TCadTanquesFields();
  FCdsParticipantes.clear();
}

void TImportacaoSpedMGR::GetDadosSpedTrovo() {
  if (FTipoImportacaoAutomatica == tiaTrovo || FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente) {
    // An unattended front end may have handed its own controls (TImportacaoSped).
    if (!FJaCriouEdits && !FEditckEntrada) {
      auto wNova = [this](TCheckBox_Padrao_KVT*& prCampo) {
        auto w = std::make_unique<TCheckBox_Padrao_KVT>(nullptr);
        w->SetChecked(true);
        prCampo = w.get();
        FControlesCriados.push_back(std::move(w));
      };
      // No control for production and stock, exports or fixed assets: an unattended run does not
      // import those families (the dispatcher says so once).
#define ESCRITA_CRIA_OPCAO(Campo, Setter)                                                                              \
  if (std::string_view(#Campo) != "FEditckParcelamento" && std::string_view(#Campo) != "FF200OperacoesImobiliarias" && \
      std::string_view(#Campo) != "FEditCkProdutoEstoque" && std::string_view(#Campo) != "FEdit1100" &&             \
      std::string_view(#Campo) != "FEditCkAtivoImobilizado")                                                         \
    wNova(Campo);
      ESCRITA_OPCOES_SPED(ESCRITA_CRIA_OPCAO)
#undef ESCRITA_CRIA_OPCAO
      auto wNat = std::make_unique<TMaskEdit_Search>(nullptr);
      FEditCodNatNotasCanc = wNat.get();
      FControlesCriados.push_back(std::move(wNat));
      for (TEdit_Codigo_Search_KVT** e : {&FEditCodTerNotasCanc, &FEditCodTerMod2}) {
        auto w = std::make_unique<TEdit_Codigo_Search_KVT>(nullptr);
        w->SetTipoCodigo(42);
        *e = w.get();
        FControlesCriados.push_back(std::move(w));
      }
      CriaEditsMRCAutomatica();
      FFezCreate = true;
    }
    const bool wAmbos = FSpedTrovoTipoMov == "Ambos";
    const bool wEntrada = FSpedTrovoTipoMov == "Entrada";
    if (FEditckEntrada) FEditckEntrada->SetChecked(wAmbos || wEntrada);
    if (FEditckSaida) FEditckSaida->SetChecked(wAmbos || !wEntrada);
    PreencheAcoesAutomatica(FAcoesInconsistenciaDAO);
  }
  FJaCriouEdits = true;
}

TUtilImportacao_Padrao_Treeview* TImportacaoSpedMGR::GetUtilImportacao() {
  auto* u = new TUtilImportacao_Sped_Treeview(GetDonoExecucao() ? GetDonoExecucao() : static_cast<TComponent*>(this));
  u->SetListaDAO(FListaDAO);
  return u;
}

bool TImportacaoSpedMGR::GetImportarCadastros(const std::string& prClasse) const {
  const std::string c = UpperCase(prClasse);
  if (c == "TTERCEIROMGR") return GetCheckBoxChecked(FEditCkParticipantes);
  if (c == "TCADPRO_VINCMGR") return GetCheckBoxChecked(FEditCkProdutos);
  return true;
}

// ---- Configuration -----------------------------------------------------------------------------

void TImportacaoSpedMGR::SetSqlAuxiliares() {
  // The model-to-species links, read again at each pass; the other code registries are opened by
  // the handlers that read them.
  delete FVinculoModEsp;
  FVinculoModEsp = TOKA_BASE_TVINCMODESPMGR::CreateMgr(this, false);
  FChavesInsercao.clear();
  FEmpresasChaves.clear();
}

std::string TImportacaoSpedMGR::GetEspecieTabela(const std::string& prModelo) {
  if (!FVinculoModEsp) SetSqlAuxiliares();
  return FVinculoModEsp->GetEspecieModelo(prModelo);
}

void TImportacaoSpedMGR::SetProgressBar(TfrStatusProcesso* prStatus) {
  if (prStatus == FStatus) return;
  if (FStatus && !FBarraDoChamador) SetFinalizaBarra();
  FStatus = prStatus;
  FBarraDoChamador = prStatus != nullptr;
  if (FStatus) FStatus->FreeNotification(this);
}

void TImportacaoSpedMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  const bool wBarra = prComponent == FStatus;
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && wBarra) FBarraDoChamador = false;
  if (prOperation == opRemove && prComponent == FVinculoModEsp) FVinculoModEsp = nullptr;
}

void TImportacaoSpedMGR::SetInconsistenciaKVT(TInconsistencias_KVT* prLista) {
  if (!prLista || prLista == FInconsistencias) return;
  if (FInconsistencias && FInconsistencias->Owner() == this) delete FInconsistencias;
  FInconsistencias = prLista;
  FInconsistencias->FreeNotification(this);
}

bool TImportacaoSpedMGR::TemConfiguracao1900NaEmpresa(int prCodSubApu) {
  TTextoSQL w("SELECT FIRST 1 1 FROM OKA_INT_TSPEDICMSCONF1900 WHERE BDCODEMP = ");
  w << FCodEmp << " AND BDCODSUBAPU = " << prCodSubApu;
  return !TConexaoBanco::Atual().ValorSQL(w.Texto()).IsNull();
}

void TImportacaoSpedMGR::InsereChavesTemp(const std::string& prCampo) {
  // A key of 44 characters (masked or not), all digits but the issuer's CNPJ, which may have letters,
  // is kept without its separators: its mask is the same and that form the only one looked up.
  std::string wDigitos = TiraTodosSinais(prCampo);
  if (TChaveNFE::CamposNumericos(wDigitos)) {
    FChavesInsercao.push_back(std::move(wDigitos));
    return;
  }
  const std::string wChave = TChaveNFE::GetMask(prCampo);
  if (Trim(wChave).empty()) return;
  // Only an access key of that form can name a stored document; any other is told with its line.
  wDigitos = Trim(TiraTodosSinais(wChave));
  if (!TChaveNFE::CamposNumericos(wDigitos)) {
    FInconsistencias->Add_Atencao("Chave de acesso inválida na linha " + IntToStr(FLinhaAtual) + ": '" + wDigitos +
                                  "'. A chave não foi verificada.");
    return;
  }
  FChavesInsercao.push_back(wChave);
}

void TImportacaoSpedMGR::VerificaChavesLancadas() {
  TConexaoBanco& C = TConexaoBanco::Atual();
  FChavesNFeDuplicada.clear();
  FChavesDuplicadasFiliais.clear();
  try {
    // Each key is looked up as the file gives it and by its digits, as entries and exits keep it
    // (the key without its mask's '-', '.' and '/'). A stored key holds at most the 44 characters of
    // an access key: a longer form (the masked key) equals none and is not looked up. The forms go
    // in packets of 44 characters each (a shorter one ended by spaces, which a compare of texts
    // does not see): one call a packet, which holds no copy of the keys. The forms go in ascending
    // order, as the routine reads them (the forms are 44 digits, whose order is the database's): it
    // skips a run of them between whose first and last the company stores no key.
    constexpr size_t cTamanho = TChaveNFE::cTamanhoChave;
    constexpr size_t cFormasPacote = 180;
    std::string wPacote;
    std::vector<size_t> wDaForma;  // the key of each form of the packet
    // The company whose documents a packet's keys are looked up in: each key's block's (an EFD
    // Contribuições file holds the blocks of its branches), the run's company for any other.
    auto wEmpresa = [&](size_t prChave) { return prChave < FEmpresasChaves.size() ? FEmpresasChaves[prChave] : FCodEmp; };
    int wEmpresaPacote = 0;
    auto wConsulta = [&] {
      if (!wDaForma.empty() && wEmpresaPacote > 0)
        for (const auto& r : C.ConsultaRepetida("SELECT PORDEM FROM SP_CHAVES_LANCADAS_SPED(?, ?)",
                                                 {Variant(wEmpresaPacote), Variant(wPacote)})) {
          std::string wMascara =
              TChaveNFE::GetMask(FChavesInsercao[wDaForma.at(static_cast<size_t>(r[0].AsInteger()) - 1)]);
          if (wEmpresaPacote == FCodEmp)
            FChavesNFeDuplicada.insert(std::move(wMascara));
          else
            FChavesDuplicadasFiliais.emplace(wEmpresaPacote, std::move(wMascara));
        }
      wPacote.clear();
      wDaForma.clear();
    };
    auto wPoe = [&](const std::string& prForma, size_t prChave) {
      if (prForma.size() > cTamanho) return;
      if (wDaForma.size() == cFormasPacote || (!wDaForma.empty() && wEmpresa(prChave) != wEmpresaPacote)) wConsulta();
      wEmpresaPacote = wEmpresa(prChave);
      wPacote += prForma;
      wPacote.append(cTamanho - prForma.size(), ' ');
      wDaForma.push_back(prChave);
    };
    // Each form with its key's company and its key: sorted by company first, so that a company's
    // keys fill whole packets even where a file's blocks of several companies mix their keys.
    std::vector<std::tuple<int, std::string, size_t>> wFormas;
    wFormas.reserve(FChavesInsercao.size());
    std::string wDigitos;
    for (size_t i = 0; i < FChavesInsercao.size(); ++i) {
      const std::string& k = FChavesInsercao[i];
      wDigitos.clear();
      for (char c : k)
        if (c != '-' && c != '.' && c != '/') wDigitos += c;
      wFormas.emplace_back(wEmpresa(i), k, i);
      if (wDigitos != k) wFormas.emplace_back(wEmpresa(i), wDigitos, i);
    }
    std::sort(wFormas.begin(), wFormas.end());
    for (const auto& [e, f, i] : wFormas) wPoe(f, i);
    wConsulta();
  } catch (const std::exception& e) {
    // A check that did not run found nothing: the run stops instead of importing the keys again.
    FChavesInsercao.clear();
    FEmpresasChaves.clear();
    FChavesNFeDuplicada.clear();
    FChavesDuplicadasFiliais.clear();
    throw Exception(std::string("Não foi possível verificar as chaves já lançadas: ") + e.what());
  }
  FChavesInsercao.clear();
  FChavesInsercao.shrink_to_fit();
  FEmpresasChaves.clear();
  FEmpresasChaves.shrink_to_fit();
  FChavesVerificadas = true;
}

void TImportacaoSpedMGR::ExecutaVerificandoChaves() {
  FChavesVerificadas = false;
  SetVerificaNotasLancadas(true);
  try {
    Execute();
  } catch (...) {
    SetVerificaNotasLancadas(false);
    throw;
  }
  SetVerificaNotasLancadas(false);
  if (!FChavesVerificadas || Cancelado()) {
    FConferenciaDoPasseAnterior = false;  // no import pass reads that file's findings
    return;
  }
  Execute();
}

void TImportacaoSpedMGR::ExecutaImportacaoKVT() {
  // A capture-service run's copy of its file is gone after its first pass: one pass.
  if (FTipoImportacaoAutomatica == tiaTrovo || FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente)
    ExecutaVerificandoChaves();
  else
    Execute();
}

void TImportacaoSpedMGR::RemoveTemporario() {
  if (FPastaTemporaria.empty()) return;
  std::error_code e;
  std::filesystem::remove_all(FPastaTemporaria, e);
  if (e && FInconsistencias)
    FInconsistencias->Add_Atencao("Não foi possível deletar o arquivo temporário " + FArq + "." + e.message());
  FPastaTemporaria.clear();
  FArq.clear();
}

void TImportacaoSpedMGR::SetListaArquivos(const std::vector<std::string>& prLinhas, int prIDPulvo) {
  FCopiaFalhou = false;
  if (FTipoImportacaoAutomatica == tiaPulvo) FIDPulvo = prIDPulvo;
  const std::string wNomeSped = GetArquivo();
  if ((FTipoImportacaoAutomatica == tiaTrovo || FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente) &&
      !wNomeSped.empty())
    return;  // Execute reads the scheduler's file itself
  std::string wTexto;
  for (const std::string& l : prLinhas) wTexto += l + "\r\n";
  if (FTipoImportacaoAutomatica == tiaPulvo) {
    try {
      RemoveTemporario();
      std::string wModelo = (std::filesystem::temp_directory_path() / "escrita-sped-XXXXXX").string();
      if (!::mkdtemp(wModelo.data())) throw Exception("pasta temporária não criada");
      FPastaTemporaria = wModelo;
      FArq = (std::filesystem::path(wModelo) / "arquivo.txt").string();
      std::ofstream o(FArq, std::ios::binary);
      o << wTexto;
      o.close();
      if (!o) throw Exception("gravação falhou");
      SetArquivo(FArq);
    } catch (const std::exception& e) {
      // Nothing of a file that was not copied whole is imported: its run ends at once.
      RemoveTemporario();
      SetArquivo(std::string());
      FCopiaFalhou = true;
      FInconsistencias->Add_Atencao(std::string("Não foi possível salvar ou carregar o arquivo corretamente.") + e.what());
    }
    return;
  }
  FSLArquivo.LoadFromBytes(wTexto);
  FSLArquivoAux.LoadFromBytes(wTexto);
  FListaCarregada = true;
}

// ---- Dialogs -----------------------------------------------------------------------------------

bool TImportacaoSpedMGR::Pergunta(const std::string& prMensagem, bool prPadrao) {
  if (GetExecucaoDesassistida() || RespondedorDesassistidoAtivo()) return prPadrao;
  return MessageDlgKVT(prMensagem, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
}

void TImportacaoSpedMGR::Aviso(const std::string& prMensagem, int prTipo) {
  if (GetExecucaoDesassistida() || RespondedorDesassistidoAtivo()) {
    FInconsistencias->Add_Erro(prMensagem);
    return;
  }
  MessageDlgKVT(prMensagem, static_cast<TMsgDlgType>(prTipo), TMsgDlgButtons{mbOK}, 0);
}

// ---- Company -----------------------------------------------------------------------------------

std::string TImportacaoSpedMGR::PeriodoForaDaImportacao() const {
  // The period of the 0000 line: fields 4 and 5 of EFD ICMS/IPI, 6 and 7 of EFD Contribuições.
  const size_t wCampoIni = FTipoSped == SpedEFD ? 6 : 4;
  auto wData = [this](size_t prCampo, TDateTime& prData) {
    const std::string t = Trim(GetCampo(static_cast<int>(prCampo)));
    if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos) return false;
    return TryEncodeDate(std::stoi(t.substr(4, 4)), std::stoi(t.substr(2, 2)), std::stoi(t.substr(0, 2)), prData);
  };
  TDateTime wIni, wFim;
  // A period the file does not give is the line check's to refuse; a run without a period, or
  // one that imports documents of any date, takes the file's.
  if (FIgnoraData || FDataIni.IsEmpty() || FDataFim.IsEmpty() || !wData(wCampoIni, wIni) ||
      !wData(wCampoIni + 1, wFim))
    return std::string();
  if (wIni >= FDataIni && wFim <= FDataFim) return std::string();
  return "Arquivo de outro período: o arquivo vai de " + DateToStr(wIni) + " a " + DateToStr(wFim) +
         " e a importação, de " + DateToStr(FDataIni) + " a " + DateToStr(FDataFim) + "; nada foi importado.";
}

std::string TImportacaoSpedMGR::CNPJEmpresa(int prCodEmp) const {
  TTextoSQL w("SELECT BDCNPJEMP FROM TEMPRESAS WHERE BDCODEMP = ");
  w << prCodEmp;
  const Variant v = TConexaoBanco::Atual().ValorSQL(w.Texto());
  return v.IsNull() ? std::string() : v.AsString();
}

int TImportacaoSpedMGR::EmpresaFilial(const std::string& prCNPJMascara) const {
  TTextoSQL w("select emp.bdcodemp, emp.bdcnpjemp from TEMPRESAS emp where emp.bdcnpjemp = ");
  w.Literal(prCNPJMascara);
  const auto r = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  return r.empty() ? 0 : r[0][0].AsInteger();
}

bool TImportacaoSpedMGR::LeParametroD300(const std::string& prDataIni) {
  if (prDataIni.size() < 8) return false;
  SetCompentencia(std::atoi((prDataIni.substr(4, 4) + prDataIni.substr(2, 2)).c_str()));
  TTextoSQL w("SELECT BDEXP_REG_D300 FROM VW_INT_SPEDICMS_REF where bdcodemp = ");
  w << FCodEmp;
  const auto r = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  return !r.empty() && !r[0][0].IsNull() && r[0][0].AsBoolean();
}

void TImportacaoSpedMGR::SetCamposLinha(const std::string& prLinha) { SplitCamposLinhaEm(prLinha, FArrCampos); }

// ---- The run -----------------------------------------------------------------------------------

bool TImportacaoSpedMGR::ConfereLinhasArquivo() {
  // The findings are told by the pass whose list the run reports: the import pass, which after a
  // key-check pass reads that pass's findings; a key-check pass tells them only when the file is
  // refused (no import pass follows).
  auto wConta = [this](const TConferenciaLinhasSped& c) {
    for (const TRecusaLinhaSped& r : c.Recusas())
      if (!r.FMensagem.empty()) FInconsistencias->Add_Erro(r.FMensagem);
  };
  if (FConferencia && FConferenciaDoPasseAnterior && !FVerificaNotasLancadas) {
    FConferenciaDoPasseAnterior = false;
    if (!FConferencia->ArquivoRecusado()) wConta(*FConferencia);
    return !FConferencia->ArquivoRecusado();
  }
  auto w = std::make_shared<TConferenciaLinhasSped>(FTipoSped != SpedEFD);
  if (FStatus) FStatus->setPrimaryStatusLabel("Conferindo as linhas do arquivo, aguarde...");
  int n = 0;
  FLinhasVerificacao.clear();
  // A key-check pass reads the file only here: it keeps the few lines it reads beyond the register.
  if (FVerificaNotasLancadas) {
    for (FSLArquivo.First(); !FSLArquivo.FEof; FSLArquivo.Next()) {
      const std::string& wLinha = FSLArquivo.GetStr();
      w->Linha(++n, wLinha);
      GuardaLinhaVerificacao(n, wLinha);
    }
  } else {
    for (FSLArquivo.First(); !FSLArquivo.FEof; FSLArquivo.Next()) w->Linha(++n, FSLArquivo.GetStr());
  }
  w->Fim();
  FLinhasConferidas = n;
  FSLArquivo.First();
  if (!FVerificaNotasLancadas || w->ArquivoRecusado()) wConta(*w);
  FConferencia = w;
  FConferenciaDoPasseAnterior = FVerificaNotasLancadas;
  if (w->ArquivoRecusado()) FLinhaAtual = n;
  return !w->ArquivoRecusado();
}

void TImportacaoSpedMGR::Execute() {
  using namespace uImportacaoSpedMGR_;
  if (FInconsistencias == nullptr) FInconsistencias = new TInconsistencias_KVT(this);
  // The file handed could not be copied (told then): there is nothing to import.
  if (FCopiaFalhou) {
    FCopiaFalhou = false;
    return;
  }
  // 1. An archived period is reported, never imported.
  if (PeriodoArquivado()) return;
  FEntradasSemParticipante.Esquece();
  // 2. Segregation runs; the look-ahead starts from the top of the file.
  FMudarPosArq = true;
  wIsSegregacao = GetClasseDono() == "TfrConsultaSegregacaoCFOP";
  SetVariavelContexto("W_SEGREGACAO_FISCAL", Variant(wIsSegregacao ? "TRUE" : "FALSE"));
  const bool wAssistida = !GetExecucaoDesassistida();
  bool wFalhou = false;
  std::string wFalha;
  try {
    // 3. The file in the streamed reader and the second reader (a list handed keeps its readers).
    const bool wLista = FListaCarregada;
    TImportacao_Padrao_MGR::Execute();
    if (!wLista) {
      TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute();
      // The second reader walks the same file: the count of its lines and its encoding, found by
      // the first one's reading, are not read through again.
      if (!GetArquivo().empty()) FSLArquivoAux.OpenFileAs(GetArquivo(), FSLArquivo);
    }
    FSLArquivo.First();
    FSLArquivoAux.First();
    // 4.
    if (wAssistida && !FBarraDoChamador) SetCriaBarra(GetDonoExecucao(), tspDoubleProgressCancel);
    if (FStatus) FStatus->setProcessCaption("Preparando importação, aguarde...");
    // 5.
    SetCamposLinha(FSLArquivo.GetStr());
    if (FArrCampos.size() > 1) {
      if (FArrCampos[1] != "0000") {
        // 6.
        Aviso("Arquivo sem registro 0000 - ^ABERTURA ^DO ^ARQUIVO ^DIGITAL ^E ^IDENTIFICAÇÃO ^DA ^ENTIDADE.",
              mtWarning);
      } else {
        // 7.
        const std::string wCNPJArq = GetCampo(FTipoSped == SpedEFD ? 9 : 7);
        const std::string wCNPJEmp = CNPJEmpresa(FCodEmp);
        if (wCNPJArq != TiraTodosSinais(wCNPJEmp) || wCNPJArq.empty()) {
          Aviso("O arquivo selecionado não pertence a esta empresa!\rCNPJ da empresa no arquivo: '" +
                    TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wCNPJArq) +
                    "'.\rCNPJ da empresa selecionada: '" + wCNPJEmp + "'.",
                mtInformation);
        } else if (const std::string wPeriodo = PeriodoForaDaImportacao(); !wPeriodo.empty()) {
          // A file of another period: its documents would be dropped one by one as out of period.
          Aviso(wPeriodo, mtInformation);
        } else {
          // 8.
          FCNPJMatriz = TiraTodosSinais(wCNPJEmp);
          FCodMatriz = FCodEmp;
          FEMP_EXP_REG_D300 = !FIsSpedContribuicoes && LeParametroD300(GetCampo(4));
          FSLFiliais.clear();
          size_t wIndiceFilial = 0;
          // Every line read before anything is written: a file refused whole goes no further.
          const bool wArquivoLido = ConfereLinhasArquivo();
          // 9. One pass per establishment imported.
          for (; wArquivoLido;) {
            if (FStatus) {
              FStatus->setPrimaryStatusLabel(FVerificaNotasLancadas ? "Verificando chaves, aguarde..."
                                                                    : "Preparando importação, aguarde...");
              FStatus->ProcessMessages();
            }
            if (wAssistida || FCriaNodos || !FLancamentoEntSaiFields) IniciarVariaveis();
            // A key-check pass only gathers the file's access keys (no handler runs): the managers
            // and session tables of the documents are made by the import pass that follows it.
            if (FCriaNodos && !FVerificaNotasLancadas) CriaDAONodos();
            SetSqlAuxiliares();
            if (FStatus)
              FStatus->setProcessCaption(FVerificaNotasLancadas ? "Extraindo chaves do arquivo Sped, aguarde..."
                                                                : "Extraindo dados do arquivo Sped, aguarde...");
            FPular = false;
            FPularBloco.clear();
            FChavesD410.clear();
            FSetaFirstLancamentos = false;
            std::string wAnterior, wAtual;
            int wContador = 1;
            int64_t wUltima = FRelogio ? FRelogio() : AgoraMs();
            FSLArquivo.First();
            // A key-check pass reads the lines its conference kept, not the file again.
            if (FVerificaNotasLancadas) LeLinhasVerificacao();
            while (!FVerificaNotasLancadas && !FSLArquivo.FEof) {
              if (FPular) {
                FPular = false;
                continue;
              }
              if (FStatus && Cancelado()) {
                FSLArquivo.Next();
                break;
              }
              // The reader's own line: read only before the handlers, which may move the reader.
              const std::string& wLinha = FSLArquivo.GetStr();
              FLinhaAtual = wContador;
              // The blank lines that end the file, and the lines of a document whose reading failed
              // (told above), are skipped; a blank line before the end stops the reading below.
              if ((TConferenciaLinhasSped::LinhaEmBranco(wLinha) && wContador > FConferencia->UltimaLinha()) ||
                  FConferencia->LinhaRecusada(wContador)) {
                ++wContador;
                FSLArquivo.Next();
                continue;
              }
              if (wLinha.empty() || wLinha[0] != '|') {
                FInconsistencias->Add_Erro("Arquivo com formato inválido! - Linha: " + IntToStr(wContador));
                FSLArquivo.Next();
                break;
              }
              SetCamposLinha(wLinha);
              bool wLida = true;
              try {
                // A C100 starts a document, its lines follow (C101 to C199); any other line ends it.
                const std::string wRegistro = UpperCase(Campo(1));
                if (wRegistro == "C100") MarcaInicioDocumento();
                else if (!wRegistro.starts_with("C1")) FMarcaDocumento = false;
                wLida = SetDados(wContador, wRegistro, wAnterior, wAtual);
              } catch (const EDatabaseError& e) {
                // A document the database refuses is left out whole; the run goes on.
                if (!FMarcaDocumento) throw;
                RecusaDocumentoFalhaBanco(e.Message());
                wAnterior.clear();
              }
              if (!wLida)
                FInconsistencias->Add_Atencao("O sistema identificou uma falha na estrutura do arquivo. O registro '" +
                                              wAtual + "' na linha " + IntToStr(wContador) +
                                              " será ignorado pela importação.");
              // The clock is read only for a progress bar to move.
              const int64_t wAgora = !FStatus ? 0 : FRelogio ? FRelogio() : AgoraMs();
              if (FStatus && wAgora - wUltima > 999) {
                int wPerc;
                if (FTipoImportacaoAutomatica == tiaPulvo)
                  wPerc = FQuantidadeArquivos == 0 ? 0 : FIDPulvo * 100 / FQuantidadeArquivos;
                else if (FSLArquivo.GetStreamed() && FSLArquivo.GetFileSize() > 0)
                  wPerc = static_cast<int>(FSLArquivo.GetPosition() * 100 / FSLArquivo.GetFileSize());
                else
                  wPerc = FSLArquivo.GetCount() == 0 ? 0 : wContador * 100 / FSLArquivo.GetCount();
                FStatus->setPrimaryStatusProgress(wPerc);
                FStatus->setPrimaryStatusLabel("Carregando registro " + wAtual + "(" + IntToStr(wContador) + ")...");
                ++FAtualizacoesProgresso;
                wUltima = wAgora;
              }
              ++wContador;
              FSLArquivo.Next();
            }
            if (FVerificaNotasLancadas) {
              FLinhasVerificacao.clear();
              FLinhasVerificacao.shrink_to_fit();
              VerificaChavesLancadas();
            }
            FChavesD410.clear();
            if (!FVerificaNotasLancadas) {
              SetDadosDapiUltimoLancamento();  // the last document's DAPI rows, before its exits are flushed
              FechaAliquotasCupom();  // the rows by rate of a coupon that ends the file, as well
              FechaAliquotasDocumento();  // and of a transport or communication document
              // The observations generated for the last document of each side, while it is still
              // held (a staged entry leaves the managers at the flush).
              VerificaRegistroC195(0, true, true);
              VerificaRegistroC195(1, true, true);
              CheckWrite();
              // A pass that Finaliza does not complete (attended, or reviewed without a screen by
              // the command) completes the file before its review: every run confirms the same rows.
              if (wAssistida || !GetFinalizaSessao()) {
                AtualizarDadosTabelasTemporarias();
                CompletaSessaoArquivo();
                SetDadosFinais();
                CheckWrite();
                SalvaLogPlanoAcoesTroca();
              }
              VinculaProdutosNovosArquivo();
            }
            if (wAssistida && !FVerificaNotasLancadas) ChamaProcessoTreeView();
            if (FTipoSped != SpedEFD) break;
            // 11. The other establishments of an EFD Contribuições file registered here.
            bool wNovaPassagem = false;
            while (wIndiceFilial < FSLFiliais.size()) {
              const std::string wCNPJ = FSLFiliais[wIndiceFilial++];
              const int wCodFilial = EmpresaFilial(wCNPJ);
              if (wCodFilial == 0) continue;
              if (!Pergunta("Existem dados no arquivo referente à filial " + IntToStr(wCodFilial) + " de CNPJ " + wCNPJ +
                                ". Deseja importar?",
                            false))
                continue;
              FListaSessao.clear();
              SetCodEmp(wCodFilial);
              wNovaPassagem = true;
              break;
            }
            if (!wNovaPassagem) break;
          }
          // 10.
          if (FCodEmp != FCodMatriz) SetCodEmp(FCodMatriz);
        }
      }
    }
  } catch (const std::exception& e) {
    wFalhou = true;
    wFalha = "Erro ao extrair dados do arquivo Sped fiscal.\r Linha: " + IntToStr(FLinhaAtual) + "\r\r" + e.what();
  }
  FLinhasVerificacao.clear();
  if (wFalhou) {
    // A run that fails stores nothing: the rows staged so far are dropped.
    DescartaSessao();
    if (FCodMatriz > 0 && FCodEmp != FCodMatriz) SetCodEmp(FCodMatriz);
    Aviso(wFalha, mtError);
  }
  // 12.
  if (wAssistida && !FBarraDoChamador) SetFinalizaBarra();
  RemoveTemporario();
  // A key-check pass stages nothing: the import pass after it completes the session.
  if (!wFalhou && GetFinalizaSessao() && !FVerificaNotasLancadas) {
    Finaliza();
    SalvaLogPlanoAcoesTroca();
  }
  if (wFalhou && TAmbiente::GetDesassistido()) throw Exception(wFalha);
}

}  // namespace escrita
