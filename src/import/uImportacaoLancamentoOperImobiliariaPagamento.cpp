/*
 * Appends imported payments of real-estate operations, links each to an online accounting
 * configuration and applies the automatic cost-centre plan to it. Inicializa must run first:
 * without it the CST maps are empty and the plan step returns without doing anything. For each
 * record InicializaVariaveis clears the fields, SetRegistro writes and posts the row, and
 * AplicaPlanoCCAuto then reads the values back from that row.
 */
#include "import/uImportacaoLancamentoOperImobiliariaPagamento.h"

#include "import/uImportacaoLancamentoOperImobiliariaCustos.h"

#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoLancamentoOperImobiliariaPagamento_ {

const Currency cPgtoNaoInformado = Currency::Parse("-1");
// Used with "%" after it in a LIKE, so it matches this classification and everything that begins
// with it.
const char* const cTituloPagamentoImob = "01.001.000000002.000000001";

// Refuses an empty text, signs and dots: "1234" passes, "1.1.02" and "-5" do not. This keeps
// classifications from being taken for account codes.
bool SoDigitosPagamento(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Digits alone do not ensure that the number fits: "99999999999" is too large for an int and gives
// 0.
int ContaDebitoPagamento(const std::string& s) {
  int w = 0;
  return TryStrToInt(s, w) ? w : 0;
}

}  // namespace uImportacaoLancamentoOperImobiliariaPagamento_

using namespace uImportacaoLancamentoOperImobiliariaPagamento_;

TImportacaoLancamentoOperImobiliariaPagamento::TImportacaoLancamentoOperImobiliariaPagamento() { InicializaVariaveis(); }

TImportacaoLancamentoOperImobiliariaPagamento::~TImportacaoLancamentoOperImobiliariaPagamento() = default;

void TImportacaoLancamentoOperImobiliariaPagamento::Inicializa(TComponent* prOwner) {
  // The connection is dereferenced at once, so it must exist before this call.
  TConexaoBanco& c = *dmKVTConnection()->GetConexao();
  FCSTPIS = LeCSTsPorNumero(c, "select BDCODCSTPIS, BDCSTPIS from OKA_BASE_TTABCSTPIS order by BDCODCSTPIS");
  FCSTCofins = LeCSTsPorNumero(c, "select BDCODCSTCOF, BDCSTCOF from OKA_BASE_TTABCSTCOF order by BDCODCSTCOF");
  // Owned by prOwner, which frees them.
  FDAOPlanoAcoesCCAuto = TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(prOwner);
  // Every call creates a new pair of objects under prOwner, so one call per import is enough.
  FImportacaoMovCC = new TImportacaoMovCCPadrao(prOwner);
}

void TImportacaoLancamentoOperImobiliariaPagamento::InicializaVariaveis() {
  FCodEmpreendLay = FCodUnidImobLay = -1;
  FNOMEMPREENDIMENTO = FNOMEUNIDIMOB = FNomeTer = FCNPJTer = "#";
  FTIPOOPERIMOBLay = -1;
  FNRCONTRATOLay = "#";
  FCODEMPLay = FCHAVELay = FORDEMPGTOLay = FCODCSTCOFLay = FCODCSTPISLay = FCODPLANOONLINELay = -1;
  // -1 stands for no date, because 0 is a valid day value in TDateTime.
  FDATAPGTOLay = TDateTime(-1.0);
  for (Currency* v : {&FVLRATUALUNIDADELay, &FVLRORIGPARCELALay, &FDESCONTOPARLay, &FJUROSPARLay, &FMULTAPARLay,
                      &FACRESCIMOPARLay, &FVLRTOTRECPARLay, &FBASEPISLay, &FBASECOFINSLay, &FALIQPISLay,
                      &FALIQCOFINSLay, &FVLRPISLay, &FVLRCOFINSLay})
    *v = cPgtoNaoInformado;
  FContaCreditoLay = FContaDebitoLay = FContaCreditoPISLay = FContaDebitoPISLay = FContaCreditoCofinsLay =
      FContaDebitoCofinsLay = "#";
  FExisteLancamentoLay = false;
  FTIPOCONTABILIZACAOLay = 0;
}

// Fills a new row in steps that build on each other: the company and date are set before the
// configuration lookups, and the row is posted before the cost-centre plan. Returns silently
// without a manager.
void TImportacaoLancamentoOperImobiliariaPagamento::SetRegistro() {
  if (!FDao) return;
  TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR& d = *FDao;
  // Used for columns the table may lack; the callers test the pointer and skip the value.
  const auto wCampo = [&](const char* prNome) { return d.FindField(prNome); };
  d.Append();
  // The key is written as given; a key not given stays empty, so the review refuses the row.
  if (FCODEMPLay >= 0) d.SetCODEMP(FCODEMPLay);
  if (FCHAVELay >= 0) d.SetCHAVE(FCHAVELay);
  // Only for an entry that already exists; its key is repeated in BDEDITCHAVE.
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
  // Valor is a reference to the member, so the texts are not copied; the list must not outlive
  // this call.
  const struct {
    const char* Coluna;
    const std::string& Valor;
  } wTextos[] = {{"BDNOMEEMPRE", FNOMEMPREENDIMENTO}, {"BDNOMETER", FNomeTer},     {"BDCGCTER", FCNPJTer},
                 {"BDNOMEUNIDIMOB", FNOMEUNIDIMOB},   {"BDNRCONTRATO", FNRCONTRATOLay}};
  for (const auto& c : wTextos)
    if (c.Valor != "#")
      if (TField* f = wCampo(c.Coluna)) f->SetAsString(c.Valor);
  // The CST is searched by its number: 1 finds "01"; one not in the registry stays empty.
  if (auto i = FCSTCofins.find(FCODCSTCOFLay); FCODCSTCOFLay >= 0 && i != FCSTCofins.end()) d.SetCODCSTCOF(i->second);
  if (auto i = FCSTPIS.find(FCODCSTPISLay); FCODCSTPISLay >= 0 && i != FCSTPIS.end()) d.SetCODCSTPIS(i->second);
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
  // Zero is written as a real value; -1 leaves the column untouched.
  for (const auto& v : wValores)
    if (v.Valor > cPgtoNaoInformado) d.FN(v.Coluna).SetAsCurrency(v.Valor);
  if (TField* f = wCampo("BDTIPOCONTABILIZACAO")) f->SetAsInteger(FTIPOCONTABILIZACAOLay);
  if (FCODPLANOONLINELay >= 0) d.SetCODPLANOONLINE(FCODPLANOONLINELay);

  // A payment on 15/03/2024 gives 202403; without a date the reference is 0.
  const int wRef = FDATAPGTOLay.Value > 0 ? DateToRef(FDATAPGTOLay) : 0;
  // The payment debit account, by its code (digits only) among the payment title's configurations.
  if (FContaDebitoLay != "#" && FTipoConta == 0 && SoDigitosPagamento(Trim(FContaDebitoLay)) &&
      FCODPLANOONLINELay > 0) {
    // Only the configuration key is set here, since the plan was written above. Of several matches
    // the lowest BDCHAVE is taken, and with no match the column stays as it was.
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
    // Company and plan are taken from the row and from the company's settings for the reference
    // month, not from FCODPLANOONLINELay.
    d.SetCodEmpresa(d.CampoInteiro("BDCODEMP"));
    const int wPlano = TContabilizacaoMGR::LeTipoIntImp(d.Conexao(), d.CampoInteiro("BDCODEMP"), wRef).FCODPLANOONLINE;
    TTextoSQL w("select first 1 BDCHAVE, BDCONTADEBPGTO from TCONF_CONTAS_ONLINE where BDCODPLANOONLINE = ");
    // An empty limit is open and an empty BDATIVA counts as active. For 202403, a configuration
    // from 202401 with no end is in force, while one that ended in 202402 is not.
    w << wPlano << " and coalesce(upper(BDATIVA), 'TRUE') <> 'FALSE' and (BDREFINI is null or BDREFINI <= " << wRef
      << ") and (BDREFFIM is null or BDREFFIM >= " << wRef << ") and BDCLASSIFBUSCA like ";
    w.Literal(std::string(cTituloPagamentoImob) + "%");
    w << " order by BDCHAVE";
    if (const auto l = d.Conexao().ConsultaSQL(w.Texto()); !l.empty()) {
      const int wChave = l[0][0].AsInteger();
      const int wDebito = l[0][1].IsNull() ? 0 : l[0][1].AsInteger();
      // Key and plan are replaced together, as the key belongs to that plan, and this overrides
      // the choice made from the debit account above. Only the first configuration is looked at:
      // if it has no debit account, the next one is not tried.
      if (wDebito > 0 && wChave > 0) {
        d.SetCHAVEPLANOONLINE(wChave);
        d.SetCODPLANOONLINE(wPlano);
      }
    }
  }
  d.Post();
  // Comes after Post because the method reads the payment from the manager's current row, not from
  // the import fields.
  AplicaPlanoCCAuto();
}

// Describes the posted payment in a note structure and hands it to the plan manager. If any of the
// managers is missing the payment stays posted and simply gets no cost-centre movement.
void TImportacaoLancamentoOperImobiliariaPagamento::AplicaPlanoCCAuto() {
  if (!FDao || !FImportacaoMovCC || !FDAOPlanoAcoesCCAuto || !FDao->GetOKA_EMP_TMOVCCMGR()) return;
  // Set on every call, so that the movements go to the manager attached to the current FDao.
  FImportacaoMovCC->SetOKA_EMP_TMOVCCMGR(FDao->GetOKA_EMP_TMOVCCMGR());
  TDadosNotaPlanoTrocaCC n;
  // Clears the structure first, as only some of its members are filled below.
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
  // The plan works on the total received for the instalment, not on its original value.
  n.ValorContabil = FDao->CampoMoeda("BDVLRTOTRECPAR");
  FDAOPlanoAcoesCCAuto->AplicaPlanoCCImportacoes(n, FImportacaoMovCC, false, true);
}

}  // namespace escrita
