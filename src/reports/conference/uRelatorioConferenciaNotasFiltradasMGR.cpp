#include "reports/conference/uRelatorioConferenciaNotasFiltradasMGR.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>

#include "core/uControlaConsultaSelectCFOP.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/DataSource.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "reports/uGravadorRelatorio.h"

namespace escrita {

namespace RelatorioConferenciaNotasFiltradasMGR_ {

bool Marcado(const TCheckBox_Padrao_KVT* prCaixa) { return prCaixa && prCaixa->Checked(); }
bool TemAliq(const TEdit_Percentual_Padrao_KVT* prEdit) { return prEdit && prEdit->GetValorCurr() > Currency(0); }
std::string Aliq(const TEdit_Percentual_Padrao_KVT* prEdit) {
  TTextoSQL w;
  w << prEdit->GetValorCurr();
  return w.Texto();
}
std::string Texto(const TEdit* prEdit) { return prEdit ? Trim(prEdit->Text()) : std::string(); }

// A stored document number compared as a number only when it is all digits (others: null, so that
// no text breaks the statement).
std::string NumeroDoc(const std::string& prColuna) {
  return "IIF(TRIM(" + prColuna + ") SIMILAR TO '[0-9]{1,18}', CAST(TRIM(" + prColuna + ") AS NUMERIC(18,0)), NULL)";
}

std::string Junta(const std::vector<std::string>& prPartes, const std::string& prSep) {
  std::string w;
  for (const auto& p : prPartes) w += (w.empty() ? "" : prSep) + p;
  return w;
}

// A whole number typed in an edit: empty when nothing is typed; otherwise digits only.
bool LeInteiro(const std::string& prTexto, long long& prValor) {
  if (prTexto.empty() || prTexto.size() > 18) return false;
  for (char c : prTexto)
    if (c < '0' || c > '9') return false;
  prValor = std::stoll(prTexto);
  return true;
}

// The amounts of the goods items, coalesced, as detail columns or as sums.
const std::vector<std::pair<std::string, std::string>> cValoresItens{
    {"itens.bdvlrcontab", "bdvlrcontab"},     {"itens.bdbaseicms", "bdbaseicms"},
    {"itens.bdaliqicms", "bdaliqicms"},       {"itens.bdvlricms", "bdvlricms"},
    {"itens.bdisentasicms", "bdisentasicms"}, {"itens.bdoutrasicms", "bdoutrasicms"},
    {"itens.bdoutrosimp", "bdoutrosimp"},     {"itens.BDVLRST", "BDVLRST"},
    {"itens.bdvlripi", "bdvlripi"},           {"itens.bdbaseipi", "bdbaseipi"},
    {"itens.bdisentasipi", "bdisentasipi"},   {"itens.bdoutrasipi", "bdoutrasipi"}};
const std::vector<std::pair<std::string, std::string>> cValoresVar{
    {"var.BDBASEICMS", "BDBASEICMS_ALIQ"},     {"var.BDREDBCICMS", "BDREDBCICMS_ALIQ"},
    {"var.BDBASEREDICMS", "BDBASEREDICMS_ALIQ"}, {"var.BDALIQICMS", "BDALIQICMS_ALIQ"},
    {"var.BDVLRICMS", "BDVLRICMS_ALIQ"},       {"var.BDISENTASICMS", "BDISENTASICMS_ALIQ"},
    {"var.BDOUTRASICMS", "BDOUTRASICMS_ALIQ"}};
const std::vector<std::pair<std::string, std::string>> cValoresServico{
    {"itens.bdvlrcontab", "bdvlrcontab"},       {"itens.BDBCISSSER", "BDBCISSSER"},
    {"itens.BDALIQREDISSSER", "BDALIQREDISSSER"}, {"itens.BDVLRISSSER", "BDVLRISSSER"},
    {"itens.BDISENTASISSSER", "BDISENTASISSSER"}, {"itens.BDOUTRASISSSER", "BDOUTRASISSSER"},
    {"itens.BDCODREC", "BDCODRECIR"},           {"itens.BDBCIRSER", "BDBCIRSER"},
    {"itens.BDALIQIRSER", "BDALIQIRSER"},       {"itens.BDVLRIRSER", "BDVLRIRSER"}};
const std::vector<std::pair<std::string, std::string>> cValoresRetencao{
    {"ret.BDCODRECPIS", "BDCODRECPIS"},         {"ret.BDVLRPIS", "BDVLRPIS"},
    {"ret.BDCODRECCOFINS", "BDCODRECCOFINS"},   {"ret.BDVLRCOFINS", "BDVLRCOFINS"},
    {"ret.BDCODRECCSOCIAL", "BDCODRECCSOCIAL"}, {"ret.BDVLRCSOCIAL", "BDVLRCSOCIAL"}};
const std::vector<std::pair<std::string, std::string>> cValoresRedZ{
    {"itens.bdvlrcontab", "bdvlrcontab"},     {"itens.bdbaseicms", "bdbaseicms"},
    {"itens.bdaliqicms", "bdaliqicms"},       {"itens.bdvlricms", "bdvlricms"},
    {"itens.bdisentasicms", "bdisentasicms"}, {"itens.bdoutrasicms", "bdoutrasicms"},
    {"itens.BDVLRST", "BDVLRST"}};

std::string Colunas(const std::vector<std::pair<std::string, std::string>>& prValores, bool prSoma) {
  std::string w;
  for (const auto& [c, n] : prValores)
    w += prSoma ? ", sum(coalesce(" + c + ",0)) " + n : ", coalesce(" + c + ",0) " + n;
  return w;
}

// The captions of the views: source column and caption, in order.
using TCatalogo = std::vector<std::pair<const char*, const char*>>;
const TCatalogo cViewEntrada{
    {"bdcodemp", "Empresa"},         {"bdchave", "Chave"},               {"bdordem", "Ordem"},
    {"BDDATAENTRADAENT", "Data de entrada"}, {"BDDATAEMISSAO", "Data de emissão"}, {"bdnumdocini", "Documento"},
    {"bdespecie", "Espécie"},        {"bdserie", "Série"},               {"bdsubserie", "SubSérie"},
    {"bdcondpgto", "Pagamento"},     {"bdcodnat", "CFOP"},               {"bdvlrcontab", "Valor contábil"},
    {"bdbaseicms", "Base ICMS"},     {"bdaliqicms", "Alíquota ICMS"},    {"bdvlricms", "Valor ICMS"},
    {"bdisentasicms", "Isentas ICMS"}, {"bdoutrasicms", "Outras ICMS"},  {"bdoutrosimp", "Outros impostos"},
    {"BDVLRST", "Valor ST"},         {"bdvlripi", "Valor IPI"},          {"bdbaseipi", "Base IPI"},
    {"bdisentasipi", "Isentas IPI"}, {"bdoutrasipi", "Outras IPI"}};
const TCatalogo cViewSaida{
    {"bdcodemp", "Empresa"},         {"bdchave", "Chave"},               {"bdordem", "Ordem"},
    {"BDDATAEMISSAO", "Data de emissão"}, {"BDDATASAIDA", "Data de saída"}, {"bdnumdocini", "Documento inicial"},
    {"bdnumdocfim", "Documento final"}, {"bdespecie", "Espécie"},        {"bdserie", "Série"},
    {"bdsubserie", "SubSérie"},      {"bdcondpgto", "Pagamento"},        {"bdcodnat", "CFOP"},
    {"bdvlrcontab", "Valor contábil"}, {"bdbaseicms", "Base ICMS"},      {"bdaliqicms", "Alíquota ICMS"},
    {"bdvlricms", "Valor ICMS"},     {"bdisentasicms", "Isentas ICMS"},  {"bdoutrasicms", "Outras ICMS"},
    {"bdoutrosimp", "Outros impostos"}, {"BDVLRST", "Valor ST"},         {"bdvlripi", "Valor IPI"},
    {"bdbaseipi", "Base IPI"},       {"bdisentasipi", "Isentas IPI"},    {"bdoutrasipi", "Outras IPI"}};
const TCatalogo cViewServico{
    {"BDCODEMP", "Empresa"},          {"BDCHAVE", "Chave"},               {"BDORDEM", "Ordem"},
    {"BDDATAEMISSAO", "Data de emissão"}, {"BDDT_EXE_SERV", "Data de execução"}, {"BDNUMDOCINI", "Documento incial"},
    {"BDNUMDOCFIM", "Documento final"}, {"BDESPECIE", "Espécie"},         {"BDSERIE", "Série"},
    {"BDSUBSERIE", "SubSérie"},       {"BDCONDPGTO", "Pagamento"},        {"BDCODNAT", "CFOP"},
    {"BDVLRCONTAB", "Valor contábil"}, {"BDBCISSSER", "Base ISS"},        {"BDALIQREDISSSER", "Alíquota ISS"},
    {"BDVLRISSSER", "Valor ISS"},     {"BDISENTASISSSER", "Isentas ISS"}, {"BDOUTRASISSSER", "Outras ISS"},
    {"BDCODRECIR", "Cód. receita IR"}, {"BDBCIRSER", "Base IR"},          {"BDALIQIRSER", "Alíquota IR"},
    {"BDVLRIRSER", "Valor IR"},       {"BDCODRECPIS", "Cód. receita PIS"}, {"BDVLRPIS", "Valor PIS"},
    {"BDCODRECCOFINS", "Cód. receita Cofins"}, {"BDVLRCOFINS", "Valor Cofins"},
    {"BDCODRECCSOCIAL", "Cód. receita CSLL"}, {"BDVLRCSOCIAL", "Valor CSLL"}};
const TCatalogo cViewReducaoZ{
    {"BDCODEMP", "Empresa"},        {"BDCHAVE", "Chave"},            {"BDDATAREDZ", "Data da redução"},
    {"BDNRMAQ", "Máquina"},         {"BDESPECIE", "Espécie"},        {"BDSERIE", "Série"},
    {"BDNUMCUPINI", "Cupom inicial"}, {"BDNUMCUPFIN", "Cupom final"}, {"BDPOSCRZ", "CRZ"},
    {"BDCONDPGTO", "Pagamento"},    {"BDCODNAT", "CFOP"},            {"BDORDEMVARCFOP", "Ordem"},
    {"BDVLRCONTAB", "Valor contábil"}, {"BDBASEICMS", "Base ICMS"},  {"BDALIQICMS", "Alíquota ICMS"},
    {"BDVLRICMS", "Valor ICMS"},    {"BDISENTASICMS", "Isentas ICMS"}, {"BDOUTRASICMS", "Outras ICMS"},
    {"BDVLRST", "Valor ST"}};
const TCatalogo cViewDemaisDoc{
    {"bdcodemp", "Empresa"},       {"bdchave", "Chave"},               {"BDDT_OPER", "Data de operação"},
    {"bdnumdoc", "Documento"},     {"bdcondpgto", "Pagamento"},        {"BDVL_OPER", "Valor da operação"},
    {"BDVL_BC_PIS", "Base PIS"},   {"BDALIQ_PIS", "Alíquota PIS"},     {"BDVLR_PIS", "Valor PIS"},
    {"BDVL_BC_COFINS", "Base Cofins"}, {"BDALIQ_COFINS", "Alíquota Cofins"}, {"BDVLR_COFINS", "Valor Cofins"}};

const TCatalogo* Catalogo(TTipoMovimento prTipo) {
  switch (prTipo) {
    case tmEntradas: return &cViewEntrada;
    case tmSaidas: return &cViewSaida;
    case tmServicoEmitidos:
    case tmServicoRecebidos: return &cViewServico;
    case tmReducaoZ: return &cViewReducaoZ;
    case tmDemDoc:
    case tmDemDocOpAqui:
    case tmDemDocOpRec: return &cViewDemaisDoc;
    default: return nullptr;
  }
}

// A field's value as the report writer reads it.
Variant ValorCampo(TField& prCampo) {
  if (prCampo.IsNull()) return Variant();
  if (prCampo.DataType() == ftDate || prCampo.DataType() == ftDateTime) return Variant(prCampo.AsDateTime());
  return prCampo.AsVariant();
}

}  // namespace RelatorioConferenciaNotasFiltradasMGR_

using namespace RelatorioConferenciaNotasFiltradasMGR_;

// ---- Life ------------------------------------------------------------------------------------

TRelatorioConferenciaNotasFiltradasMGR* TRelatorioConferenciaNotasFiltradasMGR::CreateMgr(TComponent* prOwner) {
  auto* w = CriaDAO<TRelatorioConferenciaNotasFiltradasMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  w->FDaoMovEntrada = TLancamentoEntradaMGR::CreateMgr(w, false, false, false);
  w->FDaoMovSaida = TLancamentoSaidaMGR::CreateMgr(w, false, false, false);
  w->FDaoMovServico = TLancamentoServicoMGR::CreateMgr(w, false, false);
  w->FDaoMovReducaoZ = TOKA_EMP_TREDZMGR::CreateMGR(w, false, false, false);
  w->FDaoMovDemDoc = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(w, false, false);
  return w;
}

bool TRelatorioConferenciaNotasFiltradasMGR::Inicializa() {
  TSQLMGR::Inicializa();
  FDaoMovEntrada = nullptr;
  FDaoMovSaida = nullptr;
  FDaoMovServico = nullptr;
  FDaoMovReducaoZ = nullptr;
  FDaoMovDemDoc = nullptr;
  FDaoTotCfopMovEntrada = FDaoTotCfopMovSaida = FDaoTotCfopMovReducaoZ = FDaoTotCfopMovServico = nullptr;
  FDataSourceEmpRef = nullptr;
  FListaSQL = nullptr;
  return true;
}

TRelatorioConferenciaNotasFiltradasMGR::~TRelatorioConferenciaNotasFiltradasMGR() {
  delete FDaoMovServico;
  delete FDaoMovEntrada;
  delete FDaoMovSaida;
  delete FDaoMovReducaoZ;
  delete FDaoMovDemDoc;
  delete FDataSourceEmpRef;
  delete FDaoTotCfopMovEntrada;
  delete FDaoTotCfopMovSaida;
  delete FDaoTotCfopMovReducaoZ;
  delete FDaoTotCfopMovServico;
  delete FListaSQL;
}

// ---- Movement kinds --------------------------------------------------------------------------

std::string TRelatorioConferenciaNotasFiltradasMGR::GetTabelaMovimento(TTipoMovimento prTipo) {
  switch (prTipo) {
    case tmEntradas: return "OKA_EMP_TMOVENT";
    case tmSaidas: return "OKA_EMP_TMOVSAI";
    case tmServicoEmitidos:
    case tmServicoRecebidos: return "OKA_EMP_TMOVSER";
    case tmDemDoc:
    case tmDemDocOpAqui:
    case tmDemDocOpRec: return "OKA_EMP_TMOVDEMAISDOC_F100";
    case tmReducaoZ: return "OKA_EMP_TREDZ";
    default: return std::string();
  }
}

std::string TRelatorioConferenciaNotasFiltradasMGR::GetTabelaMovimentoItens(TTipoMovimento prTipo) {
  switch (prTipo) {
    case tmEntradas: return "OKA_EMP_TMOVENTITENS";
    case tmSaidas: return "OKA_EMP_TMOVSAIITENS";
    case tmServicoEmitidos:
    case tmServicoRecebidos: return "OKA_EMP_TMOVSERITENS";
    default: return std::string();
  }
}

std::string TRelatorioConferenciaNotasFiltradasMGR::GetTabelaProduto(TTipoMovimento prTipo) {
  switch (prTipo) {
    case tmEntradas: return "OKA_EMP_TMOVPROENT";
    case tmSaidas: return "OKA_EMP_TMOVPROSAI";
    case tmServicoEmitidos:
    case tmServicoRecebidos: return "OKA_EMP_TA170";
    default: return std::string();
  }
}

std::string TRelatorioConferenciaNotasFiltradasMGR::GetTabelaVarAliq(TTipoMovimento prTipo) {
  switch (prTipo) {
    case tmEntradas: return "OKA_EMP_TMOVENTVARALIQ";
    case tmSaidas: return "OKA_EMP_TMOVSAIVARALIQ";
    case tmServicoEmitidos:
    case tmServicoRecebidos: return "OKA_EMP_TMOVSERVARALIQ";
    default: return std::string();
  }
}

std::string TRelatorioConferenciaNotasFiltradasMGR::GetTabelaParcelamento(TTipoMovimento prTipo) {
  switch (prTipo) {
    case tmEntradas: return "OKA_EMP_TMOVENTPAR";
    case tmSaidas: return "OKA_EMP_TMOVSAIPAR";
    case tmServicoEmitidos:
    case tmServicoRecebidos: return "OKA_EMP_TMOVSERPAR";
    case tmDemDoc:
    case tmDemDocOpAqui:
    case tmDemDocOpRec: return "OKA_EMP_TMOVF100PAR";
    default: return std::string();
  }
}

std::string TRelatorioConferenciaNotasFiltradasMGR::GetCampoData(TTipoMovimento prTipo) {
  switch (prTipo) {
    case tmEntradas: return "BDDATAENTRADAENT";
    case tmSaidas:
    case tmServicoEmitidos:
    case tmServicoRecebidos: return "BDDATAEMISSAO";
    case tmDemDoc:
    case tmDemDocOpAqui:
    case tmDemDocOpRec: return "BDDT_OPER";
    case tmReducaoZ: return "BDDATAREDZ";
    default: return std::string();
  }
}

std::string TRelatorioConferenciaNotasFiltradasMGR::GetNomeArquivo(TTipoMovimento prTipo) {
  switch (prTipo) {
    case tmEntradas: return "ENTRADA";
    case tmSaidas: return "SAIDA";
    case tmServicoEmitidos:
    case tmServicoRecebidos: return "SERVICO";
    case tmDemDoc:
    case tmDemDocOpAqui:
    case tmDemDocOpRec: return "DEMDOC";
    case tmReducaoZ: return "REDZ";
    default: return std::string();
  }
}

std::string TRelatorioConferenciaNotasFiltradasMGR::GetNomeProcesso(TTipoMovimento prTipo) {
  switch (prTipo) {
    case tmEntradas: return "notas de entradas";
    case tmSaidas: return "notas de saídas";
    case tmServicoEmitidos:
    case tmServicoRecebidos: return "notas de serviços";
    case tmDemDoc:
    case tmDemDocOpAqui:
    case tmDemDocOpRec: return "notas de demais documento";
    case tmReducaoZ: return "notas de redução Z";
    default: return std::string();
  }
}

bool TRelatorioConferenciaNotasFiltradasMGR::GetGerarMovimento(TTipoMovimento prTipo) const {
  switch (prTipo) {
    case tmEntradas: return Marcado(FEntrada);
    case tmSaidas: return Marcado(FSaida);
    case tmServicoEmitidos:
    case tmServicoRecebidos: return Marcado(FServico);
    case tmDemDoc:
    case tmDemDocOpAqui:
    case tmDemDocOpRec: return Marcado(FDemaisDoc);
    case tmReducaoZ: return Marcado(FReducaoZ);
    default: return true;
  }
}

const TColunasMarcadas* TRelatorioConferenciaNotasFiltradasMGR::GetCheckListBox(TTipoMovimento prTipo) const {
  switch (prTipo) {
    case tmEntradas: return FclbEntrada;
    case tmSaidas: return FclbSaida;
    case tmServicoEmitidos:
    case tmServicoRecebidos: return FclbServico;
    case tmDemDoc:
    case tmDemDocOpAqui:
    case tmDemDocOpRec: return FclbDemDoc;
    case tmReducaoZ: return FclbReducaoZ;
    default: return nullptr;
  }
}

// ---- Filter fragments ------------------------------------------------------------------------

std::string TRelatorioConferenciaNotasFiltradasMGR::GetCondicaoData(const std::string& prCampo) const {
  return "(" + prCampo + " between " + QuotedStr(FDataIni->GetData_Americano()) + " AND " +
         QuotedStr(FDataFim->GetData_Americano()) + ")";
}

std::string TRelatorioConferenciaNotasFiltradasMGR::GetNotasCanceladas() const {
  if (Marcado(FNotasCanceladas)) return std::string();
  return " and " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("");
}

TRelatorioConferenciaNotasFiltradasMGR::TFaixa TRelatorioConferenciaNotasFiltradasMGR::LeFaixa() const {
  TFaixa w;
  const std::string wIni = Texto(FNUMDOCINI), wFim = Texto(FNUMDOCFIM);
  if (!wIni.empty()) {
    if (!LeInteiro(wIni, w.Ini))
      throw Exception("Número inicial inválido: \"" + wIni + "\" (o número do documento é um número inteiro).");
    w.TemIni = true;
  }
  if (!wFim.empty()) {
    if (!LeInteiro(wFim, w.Fim))
      throw Exception("Número final inválido: \"" + wFim + "\" (o número do documento é um número inteiro).");
    w.TemFim = true;
  }
  return w;
}

void TRelatorioConferenciaNotasFiltradasMGR::AtualizaWhereEmp() {
  if (!FListaSQL) FListaSQL = new TStringListSQL();
  FWhereEmp = FCodEmp ? FCodEmp->GetSQLMultiSelectString("aux.bdcodemp").Texto() : std::string();
}

bool TRelatorioConferenciaNotasFiltradasMGR::FiltraTerceiro() const {
  return FCODTER && (!FCODTER->Selecionados().empty() || FCODTER->Codigo() > 0);
}

void TRelatorioConferenciaNotasFiltradasMGR::GravaTerceirosFiltro() {
  std::vector<std::string> wScript{"delete from TMP_TERCEIRO_FILTROF11"};
  if (FiltraTerceiro()) {
    std::vector<int> wCodigos = FCODTER->Selecionados();
    if (wCodigos.empty()) wCodigos.push_back(FCODTER->Codigo());
    for (int c : wCodigos) {
      TTextoSQL s("insert into TMP_TERCEIRO_FILTROF11 (BDCODTER) values (");
      s << c << ")";
      wScript.push_back(s.Texto());
    }
  }
  const std::string wErro = Executa_Script(wScript);
  if (!wErro.empty()) throw EDatabaseError(wErro);
}

bool TRelatorioConferenciaNotasFiltradasMGR::FiltraPisCofins() const {
  return Marcado(FPISCOFTrib) != Marcado(FPISCOFNTrib);
}

std::string TRelatorioConferenciaNotasFiltradasMGR::CondicaoCFOP() const {
  if (!FCODNAT) return std::string();
  const std::string wDigitos = SoNumeros(FCODNAT->GetTextSemMask());
  long long wCodigo = 0;
  if (!LeInteiro(wDigitos, wCodigo) || wCodigo == 0) return std::string();
  TTextoSQL w("(itens.bdcodnat = ");
  w << wCodigo << ")";
  return w.Texto();
}

std::string TRelatorioConferenciaNotasFiltradasMGR::JuncaoCFOP() const {
  if (!CondicaoCFOP().empty() || !FSelecaoCFOP || FSelecaoCFOP->Selected().empty()) return std::string();
  return " join OKA_SELECT_CFOP CFOP on (itens.bdcodnat = CFOP.bdcodnat) ";
}

std::string TRelatorioConferenciaNotasFiltradasMGR::CondicaoTipoLancamento(const std::string& prAlias) const {
  if (!FTipoLancamento || FTipoLancamento->Text().empty()) return std::string();
  const Variant v = FTipoLancamento->GetKeyValue();
  if (v.IsNull()) return std::string();
  TTextoSQL w;
  w << v.AsInt64();
  return "(" + prAlias + ".BDCODTIPO = " + w.Texto() + ")";
}

std::string TRelatorioConferenciaNotasFiltradasMGR::CondicaoPagamento(const std::string& prAlias) const {
  if (!FCONDPGTO || FCONDPGTO->Text().empty()) return std::string();
  return "(" + prAlias + ".bdcondpgto = " + std::to_string(FCONDPGTO->ItemIndex()) + ")";
}

std::string TRelatorioConferenciaNotasFiltradasMGR::LiteralMaiusculo(const TEdit* prEdit) const {
  TTextoSQL w;
  w.Literal(UpperCase(Texto(prEdit)));
  return w.Texto();
}

std::string TRelatorioConferenciaNotasFiltradasMGR::CondicaoTotais(bool prTotalCFOP, bool prHaCondicoes) const {
  if (!prTotalCFOP || Marcado(FTotalizarCFOP)) return std::string();
  return prHaCondicoes ? "('SIM' = 'NAO')" : "('SIM' = Upper('NAO'))";
}

// ---- Incoming and outgoing entries -------------------------------------------------------------

std::string TRelatorioConferenciaNotasFiltradasMGR::GetSQLEntradaSaida(TTipoMovimento prTipoMovimento,
                                                                       bool prApenasEmpresa, bool prTotalCFOP) {
  AtualizaWhereEmp();
  const bool wEntrada = prTipoMovimento == tmEntradas;
  const std::string wData = GetCampoData(prTipoMovimento);
  const std::string wData2 = wEntrada ? "BDDATAEMISSAO" : "BDDATASAIDA";
  const TFaixa wFaixa = LeFaixa();
  const bool wUF = !Texto(FCODUF).empty();
  if (prApenasEmpresa) prTotalCFOP = false;

  std::string s = "select ";
  if (!GetGerarMovimento(prTipoMovimento)) s += " first 0 ";
  if (prApenasEmpresa)
    s += " distinct mov.bdcodemp ";
  else if (prTotalCFOP)
    s += " MOV.BDCODEMP, ITENS.BDCODNAT" + Colunas(cValoresItens, true) + Colunas(cValoresVar, true) + " ";
  else
    s += std::string(FSemDistinct ? " " : " distinct ") + "mov.bdcodemp, mov.bdchave, itens.bdordem, mov.BDREFLAN, mov." + wData + ", mov." + wData2 +
         ", mov.bdnumdocini, mov.bdnumdocfim, mov.bdespecie, mov.bdserie, mov.bdsubserie, mov.bdcondpgto, "
         "itens.bdcodnat, itens.bdcodobs" +
         Colunas(cValoresItens, false) + Colunas(cValoresVar, false) + ", mov.BDDATALAN" +
         (wUF ? ", case when ter.bdcodcid is null then -1 else ter.bdcodcid end BDCODCIDTER" : "") + " ";

  // The header subquery.
  std::vector<std::string> wCab;
  if (!Texto(FESPECIE).empty()) wCab.push_back("(Upper(aux.BDESPECIE) = " + LiteralMaiusculo(FESPECIE) + ")");
  if (!Texto(FSERIE).empty()) wCab.push_back("(Upper(aux.BDSERIE) = " + LiteralMaiusculo(FSERIE) + ")");
  if (wFaixa.TemIni) wCab.push_back("(" + NumeroDoc("aux.bdnumdocini") + " >= " + std::to_string(wFaixa.Ini) + ")");
  if (wFaixa.TemFim)
    wCab.push_back("(" + NumeroDoc(wEntrada ? "aux.bdnumdocini" : "aux.bdnumdocfim") + " <= " +
                   std::to_string(wFaixa.Fim) + ")");
  if (const std::string c = CondicaoPagamento("aux"); !c.empty()) wCab.push_back(c);
  if (const std::string c = CondicaoTipoLancamento("aux"); !c.empty()) wCab.push_back(c);
  if (!FWhereEmp.empty()) wCab.push_back("(" + FWhereEmp + ")");
  s += " from ( select aux.bdcodemp, aux.bdchave, aux." + wData + ", aux." + wData2 +
       ", aux.bdnumdocini, aux.bdnumdocfim, aux.bdespecie, aux.bdserie, aux.bdsubserie, aux.bdcondpgto, aux.bdcodter, "
       "aux.BDREFLAN, aux.BDDATALAN from " +
       GetTabelaMovimento(prTipoMovimento) + " aux ";
  if (FiltraTerceiro()) s += " join TMP_TERCEIRO_FILTROF11 TERC ON TERC.BDCODTER = AUX.BDCODTER ";
  s += " where " + GetCondicaoData("aux." + wData) + GetNotasCanceladas();
  for (const auto& c : wCab) s += " AND " + c;
  s += " ) mov ";

  const std::string wItens = GetTabelaMovimentoItens(prTipoMovimento);
  const std::string wVar = GetTabelaVarAliq(prTipoMovimento);
  if (Marcado(FNotasSemVariasAliquotas))
    s += " join ( select * from " + wItens +
         " i where (i.BDALIQICMS = 0) AND (i.BDVLRICMS > 0) and not exists (select 1 from " + wVar +
         " v where v.bdcodemp = i.bdcodemp and v.bdchave = i.bdchave and v.bdordem = i.bdordem) ) itens on "
         "(mov.bdcodemp = itens.bdcodemp and mov.bdchave = itens.bdchave) ";
  else
    s += " join " + wItens + " itens on (mov.bdcodemp = itens.bdcodemp and mov.bdchave = itens.bdchave) ";

  std::vector<std::string> wPro;
  if (TemAliq(FALIQPIS)) wPro.push_back("(bdALIQPIS = " + Aliq(FALIQPIS) + ")");
  if (TemAliq(FALIQCOFINS)) wPro.push_back("(bdALIQCOFINS = " + Aliq(FALIQCOFINS) + ")");
  if (TemAliq(FALIQIPI)) wPro.push_back("(bdALIQIPI = " + Aliq(FALIQIPI) + ")");
  if (TemAliq(FALIQISSQN)) wPro.push_back("(bdALIQISSQN = " + Aliq(FALIQISSQN) + ")");
  if (FiltraPisCofins())
    wPro.push_back(Marcado(FPISCOFTrib) ? "(BDVLRPIS > 0) and (BDVLRCOFINS > 0)" : "(BDVLRPIS = 0) and (BDVLRCOFINS = 0)");
  if (!wPro.empty())
    s += " join (  select * from " + GetTabelaProduto(prTipoMovimento) + " where " + Junta(wPro, " AND ") +
         " ) pro on (mov.bdcodemp = pro.bdcodemp and mov.bdchave = pro.bdchave and itens.bdordem = pro.bdordem) ";

  if (wUF)
    s += " join VW_TTERCEIRO ter on (ter.bdcodter = mov.bdcodter)  left outer join TCIDADE cid on (ter.bdcodcid = "
         "cid.bdcodcid)  left outer join TUF uf on (cid.bdcoduf = uf.bdcoduf and Upper(bdsiglauf) = " +
         LiteralMaiusculo(FCODUF) + ") ";
  s += " left outer join " + wVar +
       " var on (mov.bdcodemp = var.bdcodemp and mov.bdchave = var.bdchave and itens.bdordem = var.bdordem) ";
  s += JuncaoCFOP();
  if (Marcado(FNotasSemParcelamento))
    s += "left outer join " + GetTabelaParcelamento(prTipoMovimento) +
         " PAR ON (PAR.BDCODEMP = MOV.BDCODEMP AND PAR.BDCHAVE = MOV.BDCHAVE) ";

  std::vector<std::string> wCond;
  if (const std::string c = CondicaoCFOP(); !c.empty()) wCond.push_back(c);
  if (TemAliq(FALIQICMS)) wCond.push_back("(itens.bdaliqicms = " + Aliq(FALIQICMS) + ")");
  std::vector<std::string> wIcms;
  if (Marcado(FICMSTrib)) wIcms.push_back("((itens.bdvlricms > 0) OR (var.BDVLRICMS > 0))");
  if (Marcado(FICMSIse)) wIcms.push_back("((itens.bdisentasicms > 0) or (var.BDISENTASICMS > 0))");
  if (Marcado(FICMSOutras)) wIcms.push_back("((itens.bdoutrasicms > 0) or (var.BDOUTRASICMS > 0))");
  if (Marcado(FICMSST)) wIcms.push_back("(itens.BDVLRST > 0)");
  if (Marcado(FICMSOutImp)) wIcms.push_back("((itens.bdoutrosimp > 0) or (var.BDOUTRASICMS > 0))");
  if (!wIcms.empty()) wCond.push_back("(" + Junta(wIcms, " OR ") + ")");
  if (TemAliq(FALIQST)) wCond.push_back("(itens.bdALIQST = " + Aliq(FALIQST) + ")");
  if (Marcado(FIPINormal)) wCond.push_back("(itens.bdvlripi > 0)");
  if (Marcado(FIPIIsentas)) wCond.push_back("(itens.bdisentasipi > 0)");
  if (Marcado(FIPIOutras)) wCond.push_back("(itens.bdoutrasipi > 0)");
  if (Marcado(FNotasSemParcelamento)) wCond.push_back("(PAR.BDCHAVE IS NULL)");
  // A state chosen keeps the entries of its participants (and those without city, which the run
  // reports).
  if (wUF) wCond.push_back("(ter.bdcodcid is null or uf.bdcoduf is not null)");
  if (const std::string c = CondicaoTotais(prTotalCFOP, !wCond.empty()); !c.empty()) wCond.push_back(c);
  if (!wCond.empty()) s += " where " + Junta(wCond, " AND ");
  if (prTotalCFOP) s += " group by MOV.BDCODEMP, ITENS.BDCODNAT ";
  return s;
}

// ---- Service entries ---------------------------------------------------------------------------

std::string TRelatorioConferenciaNotasFiltradasMGR::GetSQLServico(bool prApenasEmpresa, bool prTotalCFOP) {
  AtualizaWhereEmp();
  const TFaixa wFaixa = LeFaixa();
  const bool wUF = !Texto(FCODUF).empty();
  if (prApenasEmpresa) prTotalCFOP = false;
  const std::string wDataSer = TVerificaoDataServico::GetSQLCampoDataServico("AUX", "#");

  std::string s = "select ";
  if (!GetGerarMovimento(tmServicoEmitidos)) s += " first 0 ";
  if (prApenasEmpresa)
    s += " distinct mov.bdcodemp ";
  else if (prTotalCFOP)
    s += " MOV.BDCODEMP, ITENS.BDCODNAT" + Colunas(cValoresServico, true) + Colunas(cValoresVar, true) +
         Colunas(cValoresRetencao, true) + " ";
  else
    s += std::string(FSemDistinct ? " " : " distinct ") + "mov.bdcodemp, mov.bdchave, itens.bdordem, mov.BDREFLAN, mov.BDDATAEMISSAO, mov.BDDT_EXE_SERV, "
         "mov.bdnumdocini, mov.bdnumdocfim, mov.bdespecie, mov.bdserie, mov.bdsubserie, mov.bdcondpgto, "
         "itens.bdcodnat, itens.bdcodobs" +
         Colunas(cValoresServico, false) + Colunas(cValoresVar, false) + Colunas(cValoresRetencao, false) +
         ", mov.BDDATALAN" + (wUF ? ", case when mov.bdcodcid is null then -1 else mov.bdcodcid end BDCODCIDTER" : "") +
         ", cast(" + NumeroDoc("mov.bdnumdocini") + " as bigint) BDNUMDOCINI_INT ";

  std::vector<std::string> wCab;
  if (!Texto(FESPECIE).empty()) wCab.push_back("(Upper(aux.BDESPECIE) = " + LiteralMaiusculo(FESPECIE) + ")");
  if (!Texto(FSERIE).empty()) wCab.push_back("(Upper(aux.BDSERIE) = " + LiteralMaiusculo(FSERIE) + ")");
  if (FTipLan && FTipLan->ItemIndex() > 0) wCab.push_back("(BDTIPLAN = " + std::to_string(FTipLan->ItemIndex() - 1) + ")");
  if (wFaixa.TemIni) wCab.push_back("(" + NumeroDoc("aux.bdnumdocini") + " >= " + std::to_string(wFaixa.Ini) + ")");
  if (wFaixa.TemFim) wCab.push_back("(" + NumeroDoc("aux.bdnumdocfim") + " <= " + std::to_string(wFaixa.Fim) + ")");
  if (const std::string c = CondicaoPagamento("aux"); !c.empty()) wCab.push_back(c);
  if (const std::string c = CondicaoTipoLancamento("aux"); !c.empty()) wCab.push_back(c);
  if (!FWhereEmp.empty()) wCab.push_back("(" + FWhereEmp + ")");
  s += " from ( select aux.bdcodemp, aux.bdchave, " + wDataSer +
       " BDDATAEMISSAO, aux.BDDT_EXE_SERV, aux.bdnumdocini, aux.bdnumdocfim, aux.bdespecie, aux.bdserie, "
       "aux.bdsubserie, aux.bdcondpgto, aux.bdcodter, aux.bdcodcid, aux.BDREFLAN, aux.BDDATALAN from OKA_EMP_TMOVSER aux ";
  if (FiltraTerceiro()) s += " join TMP_TERCEIRO_FILTROF11 TERC ON TERC.BDCODTER = AUX.BDCODTER ";
  s += " where " + GetCondicaoData(wDataSer) + GetNotasCanceladas();
  for (const auto& c : wCab) s += " AND " + c;
  s += " ) mov ";

  if (Marcado(FNotasSemVariasAliquotas))
    s += " join ( select * from oka_emp_tmovseritens i where (i.BDALIQREDISSSER = 0) AND (i.BDVLRISSSER > 0) and not "
         "exists (select 1 from OKA_EMP_TMOVSERVARALIQ v where v.bdcodemp = i.bdcodemp and v.bdchave = i.bdchave and "
         "v.bdordem = i.bdordem) ) itens on (mov.bdcodemp = itens.bdcodemp and mov.bdchave = itens.bdchave) ";
  else
    s += " join OKA_EMP_TMOVSERITENS itens on (mov.bdcodemp = itens.bdcodemp and mov.bdchave = itens.bdchave) ";

  std::vector<std::string> wPro;
  if (TemAliq(FALIQPIS)) wPro.push_back("(BDALIQ_PIS = " + Aliq(FALIQPIS) + ")");
  if (TemAliq(FALIQCOFINS)) wPro.push_back("(BDALIQ_COFINS = " + Aliq(FALIQCOFINS) + ")");
  if (FiltraPisCofins())
    wPro.push_back(Marcado(FPISCOFTrib) ? "(BDVL_PIS > 0) and (BDVL_COFINS > 0)" : "(BDVL_PIS = 0) and (BDVL_COFINS = 0)");
  if (!wPro.empty())
    s += " join (  select * from OKA_EMP_TA170 where " + Junta(wPro, " AND ") +
         " ) pro on (mov.bdcodemp = pro.bdcodemp and mov.bdchave = pro.bdchave and itens.bdordem = pro.bdordem) ";
  if (wUF)
    s += " left outer join TCIDADE cid on (mov.bdcodcid = cid.bdcodcid)  left outer join TUF uf on (cid.bdcoduf = "
         "uf.bdcoduf and Upper(bdsiglauf) = " +
         LiteralMaiusculo(FCODUF) + ") ";
  s += " left outer join OKA_EMP_TMOVSERVARALIQ var on (mov.bdcodemp = var.bdcodemp and mov.bdchave = var.bdchave and "
       "itens.bdordem = var.bdordem) ";
  s += " left outer join OKA_EMP_TMOVSERRET ret on (mov.bdcodemp = ret.bdcodemp and mov.bdchave = ret.bdchave) ";
  s += JuncaoCFOP();
  if (Marcado(FNotasSemParcelamento))
    s += "left outer join OKA_EMP_TMOVSERPAR PAR ON (PAR.BDCODEMP = MOV.BDCODEMP AND PAR.BDCHAVE = MOV.BDCHAVE) ";

  std::vector<std::string> wCond;
  if (const std::string c = CondicaoCFOP(); !c.empty()) wCond.push_back(c);
  if (TemAliq(FALIQISS)) wCond.push_back("(itens.BDALIQREDISSSER = " + Aliq(FALIQISS) + ")");
  if (TemAliq(FALIQIR)) wCond.push_back("(itens.BDALIQIRSER = " + Aliq(FALIQIR) + ")");
  if (Marcado(FISSNormal)) wCond.push_back("((itens.BDVLRISSSER > 0) OR (var.BDVLRICMS > 0))");
  if (Marcado(FISSIsentas)) wCond.push_back("((itens.BDISENTASISSSER > 0) or (var.BDISENTASICMS > 0))");
  if (Marcado(FISSOutras)) wCond.push_back("((itens.BDOUTRASISSSER > 0) or (var.BDOUTRASICMS > 0))");
  if (Marcado(FIRNormal)) wCond.push_back("(itens.BDVLRIRSER > 0)");
  if (Marcado(FNotasSemParcelamento)) wCond.push_back("(PAR.BDCHAVE IS NULL)");
  if (wUF) wCond.push_back("(mov.bdcodcid is null or uf.bdcoduf is not null)");
  if (const std::string c = CondicaoTotais(prTotalCFOP, !wCond.empty()); !c.empty()) wCond.push_back(c);
  if (!wCond.empty()) s += " where " + Junta(wCond, " AND ");
  if (prTotalCFOP) s += " group by MOV.BDCODEMP, ITENS.BDCODNAT ";
  return s;
}

// ---- Redução Z readings ------------------------------------------------------------------------

std::string TRelatorioConferenciaNotasFiltradasMGR::GetSQLReducaoZ(bool prApenasEmpresa, bool prTotalCFOP) {
  AtualizaWhereEmp();
  const TFaixa wFaixa = LeFaixa();
  if (prApenasEmpresa) prTotalCFOP = false;

  std::string s = "select ";
  if (!GetGerarMovimento(tmReducaoZ)) s += " first 0 ";
  if (prApenasEmpresa)
    s += " distinct mov.bdcodemp ";
  else if (prTotalCFOP)
    s += " MOV.BDCODEMP, ITENS.BDCODNAT" + Colunas(cValoresRedZ, true) + " ";
  else
    s += " mov.bdcodemp, mov.bdchave, mov.bddataredz, mov.BDREFLAN, mov.bdnrmaq, mov.bdespecie, mov.bdserie, "
         "mov.BDNUMCUPINI, mov.BDNUMCUPFIN, mov.bdposcrz, itens.bdcondpgto, itens.bdcodnat, itens.bdordemvarcfop" +
         Colunas(cValoresRedZ, false) + ", mov.BDDATALAN ";

  std::vector<std::string> wCab;
  if (!FWhereEmp.empty()) wCab.push_back("(" + FWhereEmp + ")");
  if (const std::string c = CondicaoTipoLancamento("aux"); !c.empty()) wCab.push_back(c);
  std::vector<std::string> wMaq;
  if (!Texto(FESPECIE).empty()) wMaq.push_back("(Upper(maq.BDESPECIE) = " + LiteralMaiusculo(FESPECIE) + ")");
  if (!Texto(FSERIE).empty()) wMaq.push_back("(Upper(maq.BDSERIE) = " + LiteralMaiusculo(FSERIE) + ")");
  if (wFaixa.TemIni) wMaq.push_back("(maq.bdnrmaq >= " + std::to_string(wFaixa.Ini) + ")");
  if (wFaixa.TemFim) wMaq.push_back("(maq.bdnrmaq <= " + std::to_string(wFaixa.Fim) + ")");
  s += " from ( select redz.*, maq.bdnrmaq, maq.bdespecie, maq.bdserie from ( select aux.bdcodemp, aux.bdchave, "
       "aux.bddataredz, aux.bdordemmaq, aux.BDNUMCUPINI, aux.BDNUMCUPFIN, aux.bdposcrz, aux.BDREFLAN, aux.BDDATALAN "
       "from OKA_EMP_TREDZ aux where " +
       GetCondicaoData("aux.BDDATAREDZ");
  for (const auto& c : wCab) s += " AND " + c;
  s += " ) redz  join OKA_BASE_TCADMAQMRC maq on (maq.bdcodemp = redz.bdcodemp and maq.bdordemmaq = redz.bdordemmaq) ";
  if (!wMaq.empty()) s += " where " + Junta(wMaq, " AND ");
  s += " ) mov  join OKA_EMP_TREDZVARCFOP itens on (mov.bdcodemp = itens.bdcodemp and mov.bdchave = itens.bdchave) ";
  if (FiltraPisCofins()) {
    const bool wTrib = Marcado(FPISCOFTrib);
    const std::vector<std::pair<std::string, std::string>> wPares{{"f500.bdvlrpis", "f500.bdvlrcof"},
                                                                  {"sped.bdvl_pis", "sped.bdvl_cofins"},
                                                                  {"c425.bdvlrpis", "c425.bdvlrcofins"},
                                                                  {"docecf.bdvalpis", "docecf.bdvalcofins"},
                                                                  {"itemdoc.bdvlrpis", "itemdoc.bdvlrcofins"}};
    std::vector<std::string> wP;
    for (const auto& [p, c] : wPares)
      wP.push_back(wTrib ? "(" + p + " > 0 and " + c + " > 0)"
                         : "(coalesce(" + p + ",0) = 0 and coalesce(" + c + ",0) = 0)");
    s += " join ( select distinct r.bdcodemp, r.bdchave from OKA_EMP_TREDZ r  left outer join OKA_EMP_TF500REDZ f500 on "
         "(f500.bdcodemp = r.bdcodemp and f500.bdchave = r.bdchave)  left outer join OKA_EMP_TREDZDADOSSPED sped on "
         "(sped.bdcodemp = r.bdcodemp and sped.bdchave = r.bdchave)  left outer join OKA_EMP_TREDZC425 c425 on "
         "(c425.bdcodemp = r.bdcodemp and c425.bdchave = r.bdchave)  left outer join OKA_EMP_TDOCECF docecf on "
         "(docecf.bdcodemp = r.bdcodemp and docecf.bdchave = r.bdchave)  left outer join OKA_EMP_TITEMDOCECF itemdoc on "
         "(itemdoc.bdcodemp = docecf.bdcodemp and itemdoc.bdchave = docecf.bdchave and itemdoc.bdordemdocecf = "
         "docecf.bdordemdocecf) where " +
         Junta(wP, wTrib ? " or " : " and ") + " ) piscof on (mov.bdcodemp = piscof.bdcodemp and mov.bdchave = piscof.bdchave) ";
  }
  s += JuncaoCFOP();
  std::vector<std::string> wCond;
  if (const std::string c = CondicaoCFOP(); !c.empty()) wCond.push_back(c);
  if (const std::string c = CondicaoPagamento("itens"); !c.empty()) wCond.push_back(c);
  if (TemAliq(FALIQICMS)) wCond.push_back("(itens.BDALIQICMS = " + Aliq(FALIQICMS) + ")");
  if (const std::string c = CondicaoTotais(prTotalCFOP, !wCond.empty()); !c.empty()) wCond.push_back(c);
  if (!wCond.empty()) s += " where " + Junta(wCond, " AND ");
  if (prTotalCFOP) s += " group by MOV.BDCODEMP, ITENS.BDCODNAT ";
  return s;
}

// ---- Other documents ---------------------------------------------------------------------------

std::string TRelatorioConferenciaNotasFiltradasMGR::GetSQLDemDoc(bool prApenasEmpresa) {
  AtualizaWhereEmp();
  const TFaixa wFaixa = LeFaixa();
  const bool wUF = !Texto(FCODUF).empty();
  std::string s = "select ";
  if (!GetGerarMovimento(tmDemDoc)) s += " first 0 ";
  if (prApenasEmpresa)
    s += " distinct aux.bdcodemp ";
  else
    s += " aux.bdcodemp, aux.bdchave, aux.BDREFLAN, aux.BDDT_OPER, aux.bdnumdoc, aux.bdcondpgto, aux.BDVL_OPER, "
         "aux.BDVL_BC_PIS, aux.BDALIQ_PIS, aux.BDVLR_PIS, aux.BDVL_BC_COFINS, aux.BDALIQ_COFINS, aux.BDVLR_COFINS" +
         std::string(wUF ? ", case when ter.bdcodcid is null then -1 else ter.bdcodcid end BDCODCIDTER" : "") + " ";
  s += " from OKA_EMP_TMOVDEMAISDOC_F100 aux ";
  if (FiltraTerceiro()) s += " join TMP_TERCEIRO_FILTROF11 TERC ON TERC.BDCODTER = AUX.BDCODTER ";
  if (wUF)
    s += " join VW_TTERCEIRO ter on (ter.bdcodter = aux.bdcodter)  left outer join TCIDADE cid on (ter.bdcodcid = "
         "cid.bdcodcid)  left outer join TUF uf on (cid.bdcoduf = uf.bdcoduf and Upper(bdsiglauf) = " +
         LiteralMaiusculo(FCODUF) + ") ";
  if (Marcado(FNotasSemParcelamento))
    s += "left outer join OKA_EMP_TMOVF100PAR PAR ON (PAR.BDCODEMP = AUX.BDCODEMP AND PAR.BDCHAVE = AUX.BDCHAVE) ";
  std::vector<std::string> wCond{GetCondicaoData("aux.BDDT_OPER")};
  if (!FWhereEmp.empty()) wCond.push_back("(" + FWhereEmp + ")");
  if (const std::string c = CondicaoPagamento("aux"); !c.empty()) wCond.push_back(c);
  if (wFaixa.TemIni) wCond.push_back("(" + NumeroDoc("aux.bdnumdoc") + " >= " + std::to_string(wFaixa.Ini) + ")");
  if (wFaixa.TemFim) wCond.push_back("(" + NumeroDoc("aux.bdnumdoc") + " <= " + std::to_string(wFaixa.Fim) + ")");
  if (const std::string c = CondicaoTipoLancamento("aux"); !c.empty()) wCond.push_back(c);
  if (TemAliq(FALIQPIS)) wCond.push_back("(aux.BDALIQ_PIS = " + Aliq(FALIQPIS) + ")");
  if (TemAliq(FALIQCOFINS)) wCond.push_back("(aux.BDALIQ_COFINS = " + Aliq(FALIQCOFINS) + ")");
  if (FiltraPisCofins())
    wCond.push_back(Marcado(FPISCOFTrib) ? "(aux.BDVLR_PIS > 0) and (aux.BDVLR_COFINS > 0)"
                                         : "(aux.BDVLR_PIS = 0) and (aux.BDVLR_COFINS = 0)");
  if (Marcado(FNotasSemParcelamento)) wCond.push_back("(PAR.BDCHAVE IS NULL)");
  if (wUF) wCond.push_back("(ter.bdcodcid is null or uf.bdcoduf is not null)");
  s += " where " + Junta(wCond, " AND ");
  return s;
}

// ---- The run -----------------------------------------------------------------------------------

void TRelatorioConferenciaNotasFiltradasMGR::Execute() {
  delete FDataSourceEmpRef;
  FDataSourceEmpRef = nullptr;
  FMestreAberto = false;
  if (!FListaSQL) FListaSQL = new TStringListSQL();
  if (!FCheckEntrada || !FCheckSaida || !FCheckServico || !FCheckReducaoZ || !FCheckDemaisDoc || !FInconsistencias)
    return;
  LeFaixa();  // a range that is not of whole numbers is refused before any statement
  AtualizaWhereEmp();
  GravaTerceirosFiltro();
  if (FSelecaoCFOP && !FSelecaoCFOP->Selected().empty() && !FSelecaoCFOP->Load())
    throw Exception("Não foi possível guardar os CFOPs escolhidos para o relatório.");

  const bool wEnt = Marcado(FCheckEntrada), wSai = Marcado(FCheckSaida), wSer = Marcado(FCheckServico),
             wRedZ = Marcado(FCheckReducaoZ), wDem = Marcado(FCheckDemaisDoc);
  if (wEnt) FDaoMovEntrada->CommandText(GetSQLEntradaSaida(tmEntradas, false, false));
  if (wSai) FDaoMovSaida->CommandText(GetSQLEntradaSaida(tmSaidas, false, false));
  for (TSQLMGR** m : {&FDaoTotCfopMovEntrada, &FDaoTotCfopMovSaida, &FDaoTotCfopMovReducaoZ, &FDaoTotCfopMovServico})
    if (!*m) *m = TSQLMGR::CreateMgr(this);
  SaiSeInterrompido("nenhum arquivo gravado.");
  if (wSer) FDaoTotCfopMovServico->CommandText(GetSQLServico(false, true));
  if (wEnt) FDaoTotCfopMovEntrada->CommandText(GetSQLEntradaSaida(tmEntradas, false, true));
  if (wSai) FDaoTotCfopMovSaida->CommandText(GetSQLEntradaSaida(tmSaidas, false, true));
  if (wRedZ) FDaoTotCfopMovReducaoZ->CommandText(GetSQLReducaoZ(false, true));
  SaiSeInterrompido("nenhum arquivo gravado.");
  if (wSer) FDaoMovServico->CommandText(GetSQLServico(false, false));
  if (wRedZ) FDaoMovReducaoZ->CommandText(GetSQLReducaoZ(false, false));
  if (wDem) FDaoMovDemDoc->CommandText(GetSQLDemDoc(false));

  std::vector<std::string> wEmpresas;
  if (wEnt) wEmpresas.push_back(GetSQLEntradaSaida(tmEntradas, true, false));
  if (wSai) wEmpresas.push_back(GetSQLEntradaSaida(tmSaidas, true, false));
  if (wSer) wEmpresas.push_back(GetSQLServico(true, false));
  if (wRedZ) wEmpresas.push_back(GetSQLReducaoZ(true, false));
  if (wDem) wEmpresas.push_back(GetSQLDemDoc(true));
  if (!wEmpresas.empty()) {
    CommandText(Junta(wEmpresas, " union "));
    FMestreAberto = true;
  }

  const std::vector<std::tuple<bool, TDAOFactory*, const char*>> wSemCidade{
      {wEnt, FDaoMovEntrada, "Movimento de entrada possui participante sem cidade informada, o filtro por UF não funcionará corretamente"},
      {wSai, FDaoMovSaida, "Movimento de saída possui participante sem cidade informada, o filtro por UF não funcionará corretamente"},
      {wSer, FDaoMovServico, "Movimento de serviço possui participante sem cidade informada, o filtro por UF não funcionará corretamente"},
      {wDem, FDaoMovDemDoc, "Movimento de demais documentos possui participante sem cidade informada, o filtro por UF não funcionará corretamente"}};
  for (const auto& [wRodou, d, wMensagem] : wSemCidade) {
    if (!wRodou || !d->FindField("BDCODCIDTER")) continue;
    for (d->First(); !d->Eof(); d->Next())
      if (d->FN("BDCODCIDTER").AsInteger() == -1) {
        FInconsistencias->Add_Informativo(wMensagem);
        break;
      }
    d->First();
  }

  FDataSourceEmpRef = new TDataSource(this);
  FDataSourceEmpRef->SetDataSet(this);
  const int o = FOrdenacao ? FOrdenacao->ItemIndex() : 0;
  auto Indice = [o](const char* a, const char* b, const char* c) { return o == 0 ? a : (o == 1 ? b : c); };
  if (wEnt)
    FDaoMovEntrada->SetIndexFieldNamesProperty(
        Indice("BDCODEMP;BDDATAENTRADAENT", "BDCODEMP;bdnumdocini", "BDCODEMP;bdDATALAN;bdCHAVE"));
  if (wSai)
    FDaoMovSaida->SetIndexFieldNamesProperty(
        Indice("BDCODEMP;BDDATAEMISSAO", "BDCODEMP;bdnumdocini", "BDCODEMP;bdDATALAN;bdCHAVE"));
  if (wSer)
    FDaoMovServico->SetIndexFieldNamesProperty(Indice("BDCODEMP;BDDATAEMISSAO;BDNUMDOCINI_INT",
                                                      "BDCODEMP;BDNUMDOCINI_INT", "BDCODEMP;bdDATALAN;bdCHAVE"));
  if (wRedZ)
    FDaoMovReducaoZ->SetIndexFieldNamesProperty(Indice("BDCODEMP;bddataredz;bdCHAVE;bdordemvarcfop",
                                                       "BDCODEMP;bdnrmaq;bdCHAVE;bdordemvarcfop",
                                                       "BDCODEMP;bdDATALAN;bdCHAVE;bdordemvarcfop"));
  if (wDem)
    FDaoMovDemDoc->SetIndexFieldNamesProperty(
        Indice("BDCODEMP;BDDT_OPER", "BDCODEMP;bdnumdoc", "BDCODEMP;BDDT_OPER;bdCHAVE"));
  // Each run kind's detail shows the rows of the company the list stands on (the totals are not
  // bound).
  if (FMestreAberto)
    for (const auto& [wRodou, d] : std::vector<std::pair<bool, TDAOFactory*>>{
             {wEnt, FDaoMovEntrada}, {wSai, FDaoMovSaida}, {wSer, FDaoMovServico}, {wRedZ, FDaoMovReducaoZ},
             {wDem, FDaoMovDemDoc}})
      if (wRodou && d->FindField("BDCODEMP")) {
        AddAggregateDAO(d);
        d->SetMasterFields("BDCODEMP");
      }
  FInconsistencias->Execute();
}

// ---- Spreadsheet export ------------------------------------------------------------------------

namespace RelatorioConferenciaNotasFiltradasMGR_ {

// prPorItem: the detail's rows of one item (company, key, order) can differ only in columns the
// view leaves out (the rate-breakdown and product-line joins repeat an item, its header and item
// columns unchanged), so grouping by the item gives the rows grouping by every column gives, at a
// narrower sort; each other column is the item's one value.
std::string View(const TCatalogo& prCatalogo, const std::string& prDetalhe, bool prPreenche, bool prAgrupa,
                 bool prPorItem = false) {
  std::string s = "select ";
  if (prPreenche) s += "first 0 ";
  std::string wGrupo;
  for (const auto& [c, l] : prCatalogo) {
    const std::string n = UpperCase(c);
    const bool wChave = n == "BDCODEMP" || n == "BDCHAVE" || n == "BDORDEM";
    s += (prPorItem && !wChave ? "min(" + std::string(c) + ")" : std::string(c)) + " \"" + l + "\", ";
    if (!prPorItem || wChave) wGrupo += std::string(c) + ", ";
  }
  s += "BDCODEMP, BDREFLAN from ( " + prDetalhe + ") ";
  // Company and month first: the order the files are written in.
  if (prAgrupa) s += " group by BDCODEMP, BDREFLAN, " + wGrupo.substr(0, wGrupo.size() - 2);
  return s;
}

}  // namespace RelatorioConferenciaNotasFiltradasMGR_

std::string TRelatorioConferenciaNotasFiltradasMGR::GetSQLEntradaView(bool prPreencheListView) {
  // The view's grouping collapses the repeated rows: the detail needs no distinct of its own.
  FSemDistinct = true;
  std::string wDetalhe;
  try {
    wDetalhe = GetSQLEntradaSaida(tmEntradas, false, false);
  } catch (...) {
    FSemDistinct = false;
    throw;
  }
  FSemDistinct = false;
  return View(cViewEntrada, wDetalhe, prPreencheListView, true, true);
}
std::string TRelatorioConferenciaNotasFiltradasMGR::GetSQLSaidaView(bool prPreencheListView) {
  // The view's grouping collapses the repeated rows: the detail needs no distinct of its own.
  FSemDistinct = true;
  std::string wDetalhe;
  try {
    wDetalhe = GetSQLEntradaSaida(tmSaidas, false, false);
  } catch (...) {
    FSemDistinct = false;
    throw;
  }
  FSemDistinct = false;
  return View(cViewSaida, wDetalhe, prPreencheListView, true, true);
}
std::string TRelatorioConferenciaNotasFiltradasMGR::GetSQLServicoView(bool prPreencheListView) {
  // The view's grouping collapses the repeated rows: the detail needs no distinct of its own.
  FSemDistinct = true;
  std::string wDetalhe;
  try {
    wDetalhe = GetSQLServico(false, false);
  } catch (...) {
    FSemDistinct = false;
    throw;
  }
  FSemDistinct = false;
  return View(cViewServico, wDetalhe, prPreencheListView, true);
}
std::string TRelatorioConferenciaNotasFiltradasMGR::GetSQLReducaoZView(bool prPreencheListView) {
  return View(cViewReducaoZ, GetSQLReducaoZ(false, false), prPreencheListView, false);
}
std::string TRelatorioConferenciaNotasFiltradasMGR::GetSQLDemaisDocView(bool prPreencheListView) {
  return View(cViewDemaisDoc, GetSQLDemDoc(false), prPreencheListView, false);
}

std::vector<std::string> TRelatorioConferenciaNotasFiltradasMGR::GetLegendasView(TTipoMovimento prTipoMovimento) {
  std::vector<std::string> w;
  if (const TCatalogo* c = Catalogo(prTipoMovimento))
    for (const auto& [col, l] : *c) w.push_back(l);
  return w;
}

std::string TRelatorioConferenciaNotasFiltradasMGR::GetSQLViewMovimento(TTipoMovimento prTipoMovimento) {
  switch (prTipoMovimento) {
    case tmEntradas: return GetSQLEntradaView(false);
    case tmSaidas: return GetSQLSaidaView(false);
    case tmServicoEmitidos:
    case tmServicoRecebidos: return GetSQLServicoView(false);
    case tmReducaoZ: return GetSQLReducaoZView(false);
    case tmDemDoc:
    case tmDemDocOpAqui:
    case tmDemDocOpRec: return GetSQLDemaisDocView(false);
    default: return std::string();
  }
}

std::string TRelatorioConferenciaNotasFiltradasMGR::GetCamposExportacao(const TColunasMarcadas* prLista) const {
  std::vector<std::string> w;
  if (prLista)
    for (const auto& c : *prLista)
      if (c.Marcada) w.push_back("\"" + c.Legenda + "\"");
  if (w.empty()) return std::string();
  return Junta(w, ", ") + ", BDCODEMP, BDREFLAN";
}

std::string TRelatorioConferenciaNotasFiltradasMGR::GetCabecalhoExportacao(const TColunasMarcadas* prLista) const {
  std::string w;
  bool wPrimeiro = true;
  if (prLista)
    for (const auto& c : *prLista)
      if (c.Marcada) {
        w += (wPrimeiro ? "" : ";") + c.Legenda;
        wPrimeiro = false;
      }
  return w;
}

bool TRelatorioConferenciaNotasFiltradasMGR::ExportaExcel() {
  FArquivosGravados.clear();
  FLinhasGravadas = 0;
  AtualizaWhereEmp();
  LeFaixa();
  GravaTerceirosFiltro();
  if (FSelecaoCFOP && !FSelecaoCFOP->Selected().empty() && !FSelecaoCFOP->Load())
    throw Exception("Não foi possível guardar os CFOPs escolhidos para o relatório.");
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(Owner()));
  bool wOk = true;
  for (TTipoMovimento t : {tmEntradas, tmSaidas, tmServicoEmitidos, tmDemDoc, tmReducaoZ})
    if (!ExportaExcelMovimento(t, wStatus.get())) {
      wOk = false;
      break;
    }
  wStatus.reset();
  if (!wOk) {
    DlgWarOk("Não foi possível salvar o arquivo, arquivo em uso ou diretório indisponível.");
    return false;
  }
  if (!FArquivosGravados.empty()) DlgInfOk("Arquivo exportado com sucesso!");
  return true;
}

bool TRelatorioConferenciaNotasFiltradasMGR::ExportaExcelMovimento(TTipoMovimento prTipoMovimento,
                                                                   TfrStatusProcesso* prStatus) {
  if (!GetGerarMovimento(prTipoMovimento)) return true;
  prStatus->setProcessCaption("Carregando " + GetNomeProcesso(prTipoMovimento) + ", aguarde...");
  const TColunasMarcadas* wLista = GetCheckListBox(prTipoMovimento);
  const std::string wCampos = GetCamposExportacao(wLista);
  if (wCampos.empty()) return true;
  const bool wPorEmpresa = Marcado(FExcelArqEmpresa), wPorRef = Marcado(FExcelArqReferencia);
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(this));
  q->CommandText("select " + wCampos + " from ( " + GetSQLViewMovimento(prTipoMovimento) + ") ORDER BY " +
                 (wPorRef && !wPorEmpresa ? "BDREFLAN, BDCODEMP" : "BDCODEMP, BDREFLAN"));
  const std::string wCabecalho = GetCabecalhoExportacao(wLista);
  const std::string wPasta = FArquivoExcel ? Texto(FArquivoExcel) : std::string();
  const std::string wPalavra = GetNomeArquivo(prTipoMovimento);
  std::string wConteudo;
  long long wLinhasArquivo = 0;
  auto Grava = [&](int prEmpresa, int prRef) {
    std::string wNome = "LANCAMENTOS_" + wPalavra;
    if (wPorEmpresa) wNome += "_" + std::to_string(prEmpresa);
    if (wPorRef) wNome += "_" + std::to_string(prRef);
    const std::string wCaminho = (std::filesystem::path(wPasta) / (wNome + ".csv")).string();
    const std::string wBytes = Utf8ToWin1252(Utf8SomenteWin1252(wConteudo));
    std::ofstream o(wCaminho, std::ios::binary | std::ios::trunc);
    if (o) o.write(wBytes.data(), static_cast<std::streamsize>(wBytes.size()));
    o.close();
    if (!o) return false;
    FArquivosGravados.push_back(wCaminho);
    FLinhasGravadas += wLinhasArquivo;
    wConteudo.clear();
    wLinhasArquivo = 0;
    return true;
  };
  const int wColunas = q->FieldCount() - 2;
  const int wTotal = q->RecordCount();
  if (wTotal > 0) wConteudo = wCabecalho + "\r\n";
  int wLinha = 0;
  for (q->First(); !q->Eof();) {
    ++wLinha;
    prStatus->setPrimaryStatusProgress(wLinha * 100 / wTotal);
    if (wLinha % 100 == 0) {
      prStatus->setPrimaryStatusLabel("Registro " + std::to_string(wLinha - 1) + " de " + std::to_string(wTotal));
      SaiSeInterrompido("nenhum arquivo gravado.");
    }
    for (int i = 0; i < wColunas; ++i) wConteudo += (i ? ";" : "") + TGravadorRelatorio::Campo(ValorCampo(q->Fields(i)));
    wConteudo += "\r\n";
    ++wLinhasArquivo;
    const int wEmp = q->FN("BDCODEMP").AsInteger(), wRef = q->FN("BDREFLAN").AsInteger();
    q->Next();
    if (wPorEmpresa || wPorRef) {
      const bool wNovo = q->Eof() || (wPorEmpresa && q->FN("BDCODEMP").AsInteger() != wEmp) ||
                         (wPorRef && q->FN("BDREFLAN").AsInteger() != wRef);
      if (wNovo) {
        if (!Grava(wEmp, wRef)) return false;
        if (!q->Eof()) wConteudo = wCabecalho + "\r\n";
      }
    }
  }
  if (!wPorEmpresa && !wPorRef) return Grava(0, 0);
  return true;
}

}  // namespace escrita
