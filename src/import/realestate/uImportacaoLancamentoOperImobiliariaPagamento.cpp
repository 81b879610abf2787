/*
 * Turns the lines of a payment file into payment rows of stored real-estate operations. For each
 * line PreencheRegistro finds the development, unit, participant and operation, refuses what does
 * not fit, and fills the record, whose SetRegistro appends the row, picks the accounting
 * configuration, posts and applies the automatic cost-centre plan. The record is reused, so a line
 * starts with InicializaVariaveis and sets the company again. Other importers' values can steer
 * SetRegistro too: import type 104 selects the configuration by the payment date.
 */
#include "import/realestate/uImportacaoLancamentoOperImobiliariaPagamento.h"

#include "import/realestate/uImportacaoLancamentoOperImobiliariaCustos.h"
#include "import/realestate/uImportacaoLancamentoOperImobiliariaPagamentosMGR.h"

#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoLancamentoOperImobiliariaPagamento_ {

// Amounts are written only when greater than this: 0 is a given value, -1 is not.
const Currency cPgtoNaoInformado = Currency::Parse("-1");
// Used as a prefix in both configuration searches, with "%" added, so entries classified below
// this title are found as well.
const char* const cTituloPagamentoImob = "01.001.000000002.000000001";

// Refuses empty text, signs, blanks and separators: "0123" passes, "1.01" does not. Callers trim
// first.
bool SoDigitosPagamento(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Leading zeros vanish: "0123" gives 123. Digits that do not fit an int give 0.
int ContaDebitoPagamento(const std::string& s) {
  int w = 0;
  return TryStrToInt(s, w) ? w : 0;
}

}  // namespace uImportacaoLancamentoOperImobiliariaPagamento_

using namespace uImportacaoLancamentoOperImobiliariaPagamento_;

TImportacaoLancamentoOperImobiliariaPagamento::TImportacaoLancamentoOperImobiliariaPagamento() { InicializaVariaveis(); }

TImportacaoLancamentoOperImobiliariaPagamento::~TImportacaoLancamentoOperImobiliariaPagamento() = default;

// The CST maps are read once here and serve every later SetRegistro.
void TImportacaoLancamentoOperImobiliariaPagamento::Inicializa(TComponent* prOwner) {
  TConexaoBanco& c = *dmKVTConnection()->GetConexao();
  FCSTPIS = LeCSTsPorNumero(c, "select BDCODCSTPIS, BDCSTPIS from OKA_BASE_TTABCSTPIS order by BDCODCSTPIS");
  FCSTCofins = LeCSTsPorNumero(c, "select BDCODCSTCOF, BDCSTCOF from OKA_BASE_TTABCSTCOF order by BDCODCSTCOF");
  // Owned by prOwner, which frees them.
  FDAOPlanoAcoesCCAuto = TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(prOwner);
  // AplicaPlanoCCAuto needs both this object and the plan manager above, and does nothing when
  // either is missing.
  FImportacaoMovCC = new TImportacaoMovCCPadrao(prOwner);
}

// Keeps the manager, FTipoConta, the import type and the CST maps, which hold for the whole
// import. The company is reset with the rest, so it has to be set again before the next
// SetRegistro.
void TImportacaoLancamentoOperImobiliariaPagamento::InicializaVariaveis() {
  FCodEmpreendLay = FCodUnidImobLay = -1;
  FNOMEMPREENDIMENTO = FNOMEUNIDIMOB = FNomeTer = FCNPJTer = "#";
  FTIPOOPERIMOBLay = -1;
  FNRCONTRATOLay = "#";
  FCODEMPLay = FCHAVELay = FORDEMPGTOLay = FCODCSTCOFLay = FCODCSTPISLay = FCODPLANOONLINELay = -1;
  // SetRegistro writes a date greater than -1, so this value leaves the column empty while a date
  // of 0 would be written.
  FDATAPGTOLay = TDateTime(-1.0);
  for (Currency* v : {&FVLRATUALUNIDADELay, &FVLRORIGPARCELALay, &FDESCONTOPARLay, &FJUROSPARLay, &FMULTAPARLay,
                      &FACRESCIMOPARLay, &FVLRTOTRECPARLay, &FBASEPISLay, &FBASECOFINSLay, &FALIQPISLay,
                      &FALIQCOFINSLay, &FVLRPISLay, &FVLRCOFINSLay})
    *v = cPgtoNaoInformado;
  FContaCreditoLay = FContaDebitoLay = FContaCreditoPISLay = FContaDebitoPISLay = FContaCreditoCofinsLay =
      FContaDebitoCofinsLay = "#";
  FExisteLancamentoLay = false;
  // Has no "not given" value: SetRegistro writes the 0 when the dataset has the column.
  FTIPOCONTABILIZACAOLay = 0;
}

// The fields are filled first, then the accounting configuration is chosen from them, then the row
// is posted. Without a manager nothing happens.
void TImportacaoLancamentoOperImobiliariaPagamento::SetRegistro() {
  if (!FDao) return;
  TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR& d = *FDao;
  // Answers null for a column the dataset does not have; the columns looked up this way are then
  // skipped instead of failing.
  const auto wCampo = [&](const char* prNome) { return d.FindField(prNome); };
  d.Append();
  // The key is written as given; a key not given stays empty, so the review refuses the row.
  if (FCODEMPLay >= 0) d.SetCODEMP(FCODEMPLay);
  if (FCHAVELay >= 0) d.SetCHAVE(FCHAVELay);
  // Only a payment of an operation already stored carries the operation's key in this column too.
  if (FExisteLancamentoLay && FCHAVELay >= 0)
    if (TField* f = wCampo("BDEDITCHAVE")) f->SetAsInteger(FCHAVELay);
  if (FORDEMPGTOLay >= 0) d.SetORDEMPGTO(FORDEMPGTOLay);
  const struct {
    const char* Coluna;
    int Valor;
  } wInteiros[] = {{"BDCODEMPREENDIMENTO", FCodEmpreendLay}, {"BDCODIGOUNIIMOB", FCodUnidImobLay},
                   {"BDTIPOOPERIMOB", FTIPOOPERIMOBLay}};
  for (const auto& c : wInteiros)
    if (c.Valor >= 0)
      if (TField* f = wCampo(c.Coluna)) f->SetAsInteger(c.Valor);
  const struct {
    const char* Coluna;
    const std::string& Valor;
  } wTextos[] = {{"BDNOMEEMPRE", FNOMEMPREENDIMENTO}, {"BDNOMETER", FNomeTer},     {"BDCGCTER", FCNPJTer},
                 {"BDNOMEUNIDIMOB", FNOMEUNIDIMOB},   {"BDNRCONTRATO", FNRCONTRATOLay}};
  // Only "#" means not given; an empty text is written as empty.
  for (const auto& c : wTextos)
    if (c.Valor != "#")
      if (TField* f = wCampo(c.Coluna)) f->SetAsString(c.Valor);
  // The CST is searched by its number: 1 finds "01"; one not in the registry stays empty.
  if (auto i = FCSTCofins.find(FCODCSTCOFLay); FCODCSTCOFLay >= 0 && i != FCSTCofins.end()) d.SetCODCSTCOF(i->second);
  if (auto i = FCSTPIS.find(FCODCSTPISLay); FCODCSTPISLay >= 0 && i != FCSTPIS.end()) d.SetCODCSTPIS(i->second);
  // The reset date is -1 exactly, so it fails this test and the column stays empty.
  if (FDATAPGTOLay.Value > -1) d.SetDATAPGTO(FDATAPGTOLay);
  const struct {
    const char* Coluna;
    Currency Valor;
  } wValores[] = {{"BDVLRATUALUNIDADE", FVLRATUALUNIDADELay}, {"BDVLRORIGPARCELA", FVLRORIGPARCELALay},
                  {"BDDESCONTOPAR", FDESCONTOPARLay},         {"BDJUROSPAR", FJUROSPARLay},
                  {"BDMULTAPAR", FMULTAPARLay},               {"BDACRESCIMOPAR", FACRESCIMOPARLay},
                  {"BDVLRTOTRECPAR", FVLRTOTRECPARLay},       {"BDBASEPIS", FBASEPISLay},
                  {"BDBASECOFINS", FBASECOFINSLay},           {"BDALIQPIS", FALIQPISLay},
                  {"BDALIQCOFINS", FALIQCOFINSLay},           {"BDVLRPIS", FVLRPISLay},
                  {"BDVLRCOFINS", FVLRCOFINSLay}};
  // These go through FN and not through the lookup that tolerates a missing column.
  for (const auto& v : wValores)
    if (v.Valor > cPgtoNaoInformado) d.FN(v.Coluna).SetAsCurrency(v.Valor);
  if (TField* f = wCampo("BDTIPOCONTABILIZACAO")) f->SetAsInteger(FTIPOCONTABILIZACAOLay);
  if (FCODPLANOONLINELay >= 0) d.SetCODPLANOONLINE(FCODPLANOONLINELay);

  // Month of the payment: 15/03/2024 gives 202403. Without a date it is 0, which the searches
  // below then receive.
  const int wRef = FDATAPGTOLay.Value > 0 ? DateToRef(FDATAPGTOLay) : 0;
  // The payment debit account, by its code (digits only) among the payment title's configurations.
  if (FContaDebitoLay != "#" && FTipoConta == 0 && SoDigitosPagamento(Trim(FContaDebitoLay)) &&
      FCODPLANOONLINELay > 0) {
    // The text " 0123 " is trimmed, passes the digit test and is searched as account 123. Among
    // several matches the lowest BDCHAVE wins, and with no match the configuration key is not set
    // here.
    TTextoSQL w("select first 1 BDCHAVE from TCONF_CONTAS_ONLINE where BDCODPLANOONLINE = ");
    w << FCODPLANOONLINELay << " and BDCONTADEBPGTO = " << ContaDebitoPagamento(Trim(FContaDebitoLay))
      << " and BDCLASSIFBUSCA like ";
    w.Literal(std::string(cTituloPagamentoImob) + "%");
    w << " order by BDCHAVE";
    if (const auto l = d.Conexao().ConsultaSQL(w.Texto()); !l.empty()) d.SetCHAVEPLANOONLINE(l[0][0].AsInteger());
  }
  // The SPED import takes the payment title's configuration in force at the payment date, when it
  // has a payment debit account.
  if (FCODTIPOIMPORTACAOLAY == 104) {
    // This runs after the search by debit account, so for import type 104 what it finds replaces
    // that result.
    d.SetCodEmpresa(d.CampoInteiro("BDCODEMP"));
    // The plan is looked up for the company of the row and the payment's month, and may differ
    // from the plan set above.
    const int wPlano = TContabilizacaoMGR::LeTipoIntImp(d.Conexao(), d.CampoInteiro("BDCODEMP"), wRef).FCODPLANOONLINE;
    // An empty BDATIVA counts as active and an empty bound as open. For month 202403, a
    // configuration from 202401 with no end is taken, and one that ended in 202402 is not.
    TTextoSQL w("select first 1 BDCHAVE, BDCONTADEBPGTO from TCONF_CONTAS_ONLINE where BDCODPLANOONLINE = ");
    w << wPlano << " and coalesce(upper(BDATIVA), 'TRUE') <> 'FALSE' and (BDREFINI is null or BDREFINI <= " << wRef
      << ") and (BDREFFIM is null or BDREFFIM >= " << wRef << ") and BDCLASSIFBUSCA like ";
    w.Literal(std::string(cTituloPagamentoImob) + "%");
    w << " order by BDCHAVE";
    if (const auto l = d.Conexao().ConsultaSQL(w.Texto()); !l.empty()) {
      const int wChave = l[0][0].AsInteger();
      const int wDebito = l[0][1].IsNull() ? 0 : l[0][1].AsInteger();
      // Only the first configuration is looked at. When it has no debit account, no further one is
      // tried and the values already in the row stay.
      if (wDebito > 0 && wChave > 0) {
        // Key and plan are set together, because the configuration was searched within wPlano and
        // not within the plan given to the record.
        d.SetCHAVEPLANOONLINE(wChave);
        d.SetCODPLANOONLINE(wPlano);
      }
    }
  }
  // Comes before the cost-centre plan, which reads the key, date and amount back from the
  // manager's current row.
  d.Post();
  AplicaPlanoCCAuto();
}

// Describes the current payment row to the automatic plan, which works through FImportacaoMovCC.
// It takes the values from the row and not from the record's fields, so it must be called while
// the manager still stands on the new payment.
void TImportacaoLancamentoOperImobiliariaPagamento::AplicaPlanoCCAuto() {
  if (!FDao || !FImportacaoMovCC || !FDAOPlanoAcoesCCAuto || !FDao->GetOKA_EMP_TMOVCCMGR()) return;
  // Set again on each call, so the movements go to the cost-centre manager of the present payment
  // manager.
  FImportacaoMovCC->SetOKA_EMP_TMOVCCMGR(FDao->GetOKA_EMP_TMOVCCMGR());
  TDadosNotaPlanoTrocaCC n;
  n.Inicializa();
  n.EditEmpresa = FDao->CampoTexto("BDCODEMP");
  n.Empresa = FDao->CampoInteiro("BDCODEMP");
  // The payment's month, YYYYMM (0 without a date).
  const TDateTime wData = FDao->CampoData("BDDATAPGTO");
  n.Referencia = wData.Value > 0 ? DateToRef(wData) : 0;
  n.Chave = FDao->CampoInteiro("BDCHAVE");
  n.Ordem = FDao->CampoInteiro("BDORDEMPGTO");
  n.Terceiro = FDao->GetCODTERPagamento();
  n.CNPJTerceiro = FDao->GetCNPJPART();
  n.TipoOperacaoImobiliaria = FDao->CampoInteiro("BDTIPOOPERIMOB");
  n.Movimento = tmOperImobPgto;
  // The amount the plan works on is the total received, not the original instalment.
  n.ValorContabil = FDao->CampoMoeda("BDVLRTOTRECPAR");
  FDAOPlanoAcoesCCAuto->AplicaPlanoCCImportacoes(n, FImportacaoMovCC, false, true);
}

// ---- the file import of payments ---------------------------------------------------------------

TImportacaoLancamentoOperImobiliariaPagamentosMGR::~TImportacaoLancamentoOperImobiliariaPagamentosMGR() = default;

TImportacaoLancamentoOperImobiliariaPagamentosMGR* TImportacaoLancamentoOperImobiliariaPagamentosMGR::CreateMgr(
    TComponent* prOwner) {
  return CriaDAO<TImportacaoLancamentoOperImobiliariaPagamentosMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0,
                                                                    tpTable, "");
}

// The cast is unchecked. It holds because CriaDAONodos puts a manager of this type in FDAO.
TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* TImportacaoLancamentoOperImobiliariaPagamentosMGR::GetPagamentos() const {
  return static_cast<TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR*>(FDAO);
}

void TImportacaoLancamentoOperImobiliariaPagamentosMGR::CriaDAONodos() {
  FDescricaoImportacao = "pagamentos de operações imobiliárias";
  // Dropped before the manager is replaced, since the record keeps a plain pointer to it.
  FImpEmpreendimento.reset();
  TImportacaoEmpreendimentoPadraoMGR::CriaDAONodos();
  auto* wMgr = TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::CreateMgr(this, false, true);
  FDAO = wMgr;
  FImpEmpreendimento = std::make_unique<TImportacaoLancamentoOperImobiliariaPagamento>();
  FImpEmpreendimento->SetDaoPagamentoOperImobiliaria(wMgr);
  FImpEmpreendimento->SetTipoConta(FTipoConta);
  FImpEmpreendimento->SetCODEMPLay(FCodEmp);
  // Unlike the Inicializa of the cost record, this one leaves the manager set above in place. The
  // objects it creates belong to this importer.
  FImpEmpreendimento->Inicializa(this);
}

void TImportacaoLancamentoOperImobiliariaPagamentosMGR::PreencheRegistro(int /*prChaveSeq*/) {
  TImportacaoLancamentoOperImobiliariaPagamento& r = *FImpEmpreendimento;
  // The values first: a field that is not what its position holds refuses the line.
  const TDateTime wContrato = GetDateArray(6);
  const TDateTime wPagamento = GetDateArray(8);
  const int wCSTPIS = GetIntArray(11), wCSTCOF = GetIntArray(15);
  // Pairs a position in the line with the setter that takes its value. wLidos is filled in the
  // same order, and the search for a repeated payment uses wLidos[1] as position 10, so the second
  // entry must stay where it is.
  struct TValorLinha {
    int Pos;
    void (TImportacaoLancamentoOperImobiliariaPagamento::*Set)(Currency);
  } const wValores[] = {{9, &TImportacaoLancamentoOperImobiliariaPagamento::SetVLRATUALUNIDADELay},
                        {10, &TImportacaoLancamentoOperImobiliariaPagamento::SetVLRTOTRECPARLay},
                        {12, &TImportacaoLancamentoOperImobiliariaPagamento::SetBASEPISLay},
                        {13, &TImportacaoLancamentoOperImobiliariaPagamento::SetALIQPISLay},
                        {14, &TImportacaoLancamentoOperImobiliariaPagamento::SetVLRPISLay},
                        {16, &TImportacaoLancamentoOperImobiliariaPagamento::SetBASECOFINSLay},
                        {17, &TImportacaoLancamentoOperImobiliariaPagamento::SetALIQCOFINSLay},
                        {18, &TImportacaoLancamentoOperImobiliariaPagamento::SetVLRCOFINSLay},
                        {25, &TImportacaoLancamentoOperImobiliariaPagamento::SetVLRORIGPARCELALay},
                        {26, &TImportacaoLancamentoOperImobiliariaPagamento::SetDESCONTOPARLay},
                        {27, &TImportacaoLancamentoOperImobiliariaPagamento::SetMULTAPARLay},
                        {28, &TImportacaoLancamentoOperImobiliariaPagamento::SetJUROSPARLay},
                        {29, &TImportacaoLancamentoOperImobiliariaPagamento::SetACRESCIMOPARLay}};
  std::vector<Currency> wLidos;
  for (const auto& v : wValores) wLidos.push_back(GetCurrArray(v.Pos));
  // Stops the line once all typed fields have been read and before the record changes.
  if (GetLinhaComErro()) return;
  const std::string wPrefixo = "Pagamento de operações imobiliárias contrato \"" + GetStrArray(5) +
                               "\", data do pagamento \"" +
                               (wPagamento.Value > 0 ? FormatDateTime("dd/mm/yyyy", wPagamento) : GetStrArray(8)) + "\"";
  r.InicializaVariaveis();
  r.SetCODEMPLay(FCodEmp);
  const TDadosEmpre* e = EmpreendimentoDaLinha(wPrefixo);
  if (!e) return;
  r.SetCodEmpreendLay(e->FCodigo);
  r.SetNOMEMPREENDIMENTO(e->FNome);
  const TDadosUnidImob* u = UnidadeDaLinha(wPrefixo, *e);
  if (!u) return;
  r.SetCodUnidImobLay(u->FCodigo);
  r.SetNOMEUNIDIMOB(u->FNome);
  // Stays 0 when the participant is "#" or not found; the operation is then searched with code 0
  // and the record's name and CNPJ remain not given.
  int wCodTer = 0;
  if (const TDadosTerceiro* t = GetStrArray(7) != "#" ? GetTerceiro(GetStrArray(7)) : nullptr) {
    wCodTer = t->FCodigo;
    r.SetNomeTer(t->FNome);
    r.SetCNPJTer(t->FCNPJ);
  }
  if (!(wContrato.Value > 0)) return Recusa(wPrefixo, " - Data do Contrato inválida!");
  // The cost import passes the payment date here, to find an existing payment. This payment is
  // still to be added, so the date given is 0.
  const TDadosLanOperImob* o = GetOperacao(e->FCodigo, u->FCodigo, wContrato, wCodTer, TDateTime(0.0));
  if (!o) return Recusa(wPrefixo, " - Lançamento de operação imobiliária não encontrado!");
  // Payments before the cancellation date are still accepted: with a cancellation on 10/05/2024,
  // one of 09/05/2024 passes and one of 10/05/2024 is refused. A stored text that is no date does
  // not refuse the line.
  if (!o->BDDATADISTRATO.empty()) {
    TDateTime wDistrato;
    if (TryStrToDate(o->BDDATADISTRATO, wDistrato) && !(wPagamento < wDistrato))
      return Recusa(wPrefixo, " - Lançamento de operação imobiliária com data de distrato informada!");
  }
  r.SetCHAVELay(o->FChave);
  // From here the contract number, operation type and accounting type come from the stored
  // operation and not from the line.
  r.SetNRCONTRATOLay(o->FNumCont);
  r.SetTIPOOPERIMOBLay(o->FTIPOOPERIMOB);
  r.SetTIPOCONTABILIZACAOLay(o->BDTIPOCONTABILIZACAO);
  // Operation 12 with contract "A7" counts its payments under "12.A7".
  const std::string wContador = std::to_string(o->FChave) + "." + o->FNumCont;
  // Also catches a line without a payment date, which the cancellation test lets through. Both
  // ends of the period are accepted.
  if (!(wPagamento.Value > 0) || wPagamento < FDataIni || FDataFim < wPagamento)
    return Recusa(wPrefixo, " - Data do pagamento fora do filtro informado!");
  // A payment of the operation already stored with this date and amount received is this line
  // imported before: importing the file again adds nothing.
  {
    TTextoSQL w("SELECT COUNT(*) FROM OKA_EMP_TMOVOPIMOBI_F200_PGTO WHERE BDCODEMP = ");
    w << FCodEmp << " AND BDCHAVE = " << o->FChave << " AND BDDATAPGTO = ";
    w.Data(wPagamento);
    // An amount not given is never written, so the earlier import left the column null. A
    // comparison with = would not find that row, hence the IS NULL branch.
    if (GetStrArray(10) != "#") w << " AND BDVLRTOTRECPAR = " << wLidos[1];
    else w << " AND BDVLRTOTRECPAR IS NULL";
    if (Conexao().ValorSQL(w.Texto()).AsInt64Def() > 0)
      return Recusa(wPrefixo, " - Pagamento já lançado na operação imobiliária!");
  }
  // Taken only once no refusal is left, so refused lines use up no payment order.
  r.SetORDEMPGTOLay(GetOrdemSeq(wContador));
  ConsomeOrdem(wContador);
  r.SetDATAPGTOLay(wPagamento);
  // Fields holding "#" are not passed on and keep the reset value, so their columns stay empty
  // instead of receiving whatever was read for them.
  for (size_t i = 0; i < std::size(wValores); ++i)
    if (GetStrArray(wValores[i].Pos) != "#") (r.*wValores[i].Set)(wLidos[i]);
  if (wCSTPIS >= 0) r.SetCODCSTPISLay(wCSTPIS);
  if (wCSTCOF >= 0) r.SetCODCSTCOFLay(wCSTCOF);
  // A "#" in the file is also the reset value of the account fields, so these need no test.
  r.SetContaCreditoLay(GetStrArray(19));
  r.SetContaDebitoLay(GetStrArray(20));
  r.SetContaCreditoPISLay(GetStrArray(21));
  r.SetContaDebitoPISLay(GetStrArray(22));
  r.SetContaCreditoCofinsLay(GetStrArray(23));
  r.SetContaDebitoCofinsLay(GetStrArray(24));
  // The company's on-line accounting plan in force at the payment's month.
  if (const int wPlano = TContabilizacaoMGR::LeTipoIntImp(Conexao(), FCodEmp, DateToRef(wPagamento)).FCODPLANOONLINE;
      wPlano > 0)
    r.SetCODPLANOONLINELay(wPlano);
  // Writes the row with the plan just set; when no plan was found the record keeps -1 and the
  // search by debit account is skipped.
  r.SetRegistro();
}

}  // namespace escrita
