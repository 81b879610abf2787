/*
 * Moves the withholdings of an entry between its row and the screen's edits, calculates them from
 * the accounting value and writes imported ones. Show opens the screen, loads the row and, for a
 * new one, has Calcular fill the edits; SetDados later copies the edits to the row, so a
 * calculation alone stores nothing. CarregaConfiguracaoRetencao has to run before the helpers that
 * fall back on the company's parameters. TImportacaoRetencaoPadrao takes another path, straight to
 * the columns without edits.
 */
#include "entries/installments/uRetencaoPadraoDAODBMGR.h"

#include "entries/installments/uOKA_INT_TRETENCAODBMGR.h"

#include <string>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// A fraction, not a percentage: 1000.00 x 0.11 gives 110.00 with no division by 100, unlike
// FPerISS.
const Currency TRetencaoPadraoDAOMGR::C_PER_INSSRET = Currency::FromRaw(1100);  // 0.1100

namespace {

Currency LeValor(const TCustomEdit* prEdit) {
  if (!prEdit) return Currency();
  std::string w = Trim(prEdit->Text());
  return w.empty() ? Currency() : Currency::Parse(w);
}

void EscreveValor(TCustomEdit* prEdit, double prValor) {
  if (prEdit) prEdit->SetText(FloatToStr(prValor));
}

void EscreveValor(TCustomEdit* prEdit, Currency prValor) {
  if (prEdit) prEdit->SetText(prValor.ToString());
}

// Rounded to cents, halves away from zero.
Currency Arredonda2(Currency prValor) {
  // Raw counts ten-thousandths, and division truncates toward zero, so the remainder has the sign
  // of the value and each sign needs its own test. 1.2350 is raw 12350: quotient 123, remainder
  // 50, result 1.24; -1.2350 gives -1.24.
  int64_t r = prValor.Raw();
  int64_t q = r / 100;
  int64_t resto = r % 100;
  if (resto >= 50) ++q;
  if (resto <= -50) --q;
  return Currency::FromRaw(q * 100);
}

// Value x index (index given in millionths), rounded to cents, halves away from zero.
Currency ValorVezesIndice(Currency prValor, int64_t prIndiceMilionesimos) {
  // The product needs 128 bits: one billion is raw 10^13, and times an index of 1 (10^6) it
  // reaches 10^19, past the range of int64_t. For 10.12 x 0.125, 101200 x 125000 leaves quotient
  // 126 and remainder 50000000, exactly half, so the result is 1.27.
  __int128 p = static_cast<__int128>(prValor.Raw()) * prIndiceMilionesimos;  // scale 10^10
  const __int128 d = 100000000;                                              // to cents
  __int128 q = p / d;
  __int128 resto = p % d;
  if (resto * 2 >= d) ++q;
  if (resto * 2 <= -d) --q;
  return Currency::FromRaw(static_cast<int64_t>(q * 100));
}

// The four-decimal text of a value below 1 whose two first decimals are "00" (below 0.01).
bool ValorZerado(const std::string& prTexto) {
  Currency w;
  if (Currency::TryParse(prTexto, w) && w >= Currency(1)) return false;
  size_t p = prTexto.find(',');
  return p != std::string::npos && prTexto.compare(p + 1, 2, "00") == 0;
}

bool LeBooleano(const Variant& prValor) { return !prValor.IsNull() && prValor.AsBoolean(); }

// The band of the company's income-tax table for an amount, with the document type's switches.
struct TFaixaIR {
  bool Achou = false;
  Currency Aliquota, Deducao, DescontoSimplificado;
  bool IRRFFaixa = false, Desconto = false;
};

// Takes the highest band whose lower limit is strictly below the amount, from the latest table not
// after the reference. With limits 0, 2000 and 3000, an amount of 2500 falls in the second band
// and exactly 2000 still in the first. The band of order 1 qualifies whatever the amount, so zero
// also finds a band and the search does not slip back to an older table that has a higher one. The
// amount is written with a point because it goes into the SQL text.
TFaixaIR LeFaixaIR(TConexaoBanco& prCon, int prEmpresa, int prTipoDoc, int prReferencia, Currency prValor) {
  const std::string wSQL =
      "select f.BDFAIXAIR, f.BDALIQIR, f.BDPARCDEDIR, f.BDREFIR, "
      "       (select t.BDIRRFFAIXA from OKA_BASE_TCADTIPODEMDOC t where t.BDCODTIPODOC = " +
      std::to_string(prTipoDoc) +
      ") as BDIRRFFAIXA, "
      "       (select t.BDDESCONTO from OKA_BASE_TCADTIPODEMDOC t where t.BDCODTIPODOC = " +
      std::to_string(prTipoDoc) +
      ") as BDDESCONTO, "
      "       coalesce(d.BDDESCONTOSIMPLIFICADO, 0) as BDDESCONTOSIMPLIFICADO "
      "from (select first 1 fx.* from HDWF_TABELAS_TIRFAIXAS fx "
      "      join VW_HDWF_EMPRESAS_REF_ATUAL emp on (emp.BDCODIR = fx.BDCODIR) "
      "      where emp.BDCODEMP = " +
      std::to_string(prEmpresa) + " and fx.BDREFIR <= " + std::to_string(prReferencia) +
      "        and fx.BDTIPOCALCFIR = 0 and (fx.BDFAIXAIR < " + prValor.ToString('.') +
      " or fx.BDORDEMIR = 1) "
      "      order by fx.BDREFIR desc, fx.BDORDEMIR desc) f "
      "left join HDWF_TABELAS_TIRDADOS d on (d.BDCODIR = f.BDCODIR and d.BDCODDIR = f.BDCODDIR)";
  TFaixaIR w;
  auto wLinhas = prCon.ConsultaSQL(wSQL);
  if (wLinhas.empty()) return w;
  const auto& l = wLinhas.front();
  w.Achou = true;
  // Positions follow the select list above; 0 and 3 are not read, and a column added in the middle
  // would shift the rest.
  w.Aliquota = l[1].IsNull() ? Currency() : l[1].AsCurrency();
  w.Deducao = l[2].IsNull() ? Currency() : l[2].AsCurrency();
  // An unknown document type makes the subselects Null, which counts as both switches off.
  w.IRRFFaixa = LeBooleano(l[4]);
  w.Desconto = LeBooleano(l[5]);
  w.DescontoSimplificado = l[6].IsNull() ? Currency() : l[6].AsCurrency();
  return w;
}

// value x rate / 100 - deduction
Currency IRDaFaixa(Currency prValor, const TFaixaIR& prFaixa) {
  return prValor * prFaixa.Aliquota / Currency(100) - prFaixa.Deducao;
}

}  // namespace

TRetencaoPadraoDAOMGR::~TRetencaoPadraoDAOMGR() {
  // Screen controls are the host screen's.
  FCODEMPMGR = FCHAVEMGR = FVALORCONTABILMGR = FTIPOCODMGR = FEditDataEmissao = nullptr;
  FDTANOMGR = FDTMESMGR = FVLRPISMGR = FVLRCOFINSMGR = FVLRCSOCIALMGR = FVLRIRMGR = nullptr;
  FINSSRETMGR = FISSRETMGR = FVlrBaseIRPF_MGR = nullptr;
  FNatRendPIS_MGR = FNatRendCofins_MGR = FNatRendContSocial_MGR = FNatRendIRRFMGR = nullptr;
}

void TRetencaoPadraoDAOMGR::SetDAOTerceiroNatRend(TDAOFactory* prDAO) {
  if (FDAOTerceiroNatRend == prDAO) return;
  // The registration goes both ways, so both sides are undone before the pointer changes;
  // otherwise the old object would still notify this one, or be notified by it.
  if (FDAOTerceiroNatRend) {
    FDAOTerceiroNatRend->RemoveFreeNotification(this);
    RemoveFreeNotification(FDAOTerceiroNatRend);
  }
  FDAOTerceiroNatRend = prDAO;
  if (FDAOTerceiroNatRend) FDAOTerceiroNatRend->FreeNotification(this);
}

void TRetencaoPadraoDAOMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TRetencaoPadraoDAO::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAOTerceiroNatRend) FDAOTerceiroNatRend = nullptr;
}

bool TRetencaoPadraoDAOMGR::Inicializa() {
  TRetencaoPadraoDAO::Inicializa();
  FCODEMPMGR = FCHAVEMGR = FVALORCONTABILMGR = FTIPOCODMGR = FEditDataEmissao = nullptr;
  FDTANOMGR = FDTMESMGR = FVLRPISMGR = FVLRCOFINSMGR = FVLRCSOCIALMGR = FVLRIRMGR = nullptr;
  FINSSRETMGR = FISSRETMGR = FVlrBaseIRPF_MGR = nullptr;
  FNatRendPIS_MGR = FNatRendCofins_MGR = FNatRendContSocial_MGR = FNatRendIRRFMGR = nullptr;
  FCODTER = 0;
  FZeraRetencao = FLancIRRF = FEdiTando = false;
  FPER_INSSRET = C_PER_INSSRET;
  FPerISS = 0;
  FVLRPISRateio = FVLRCOFINSRateio = FVLRCSOCIALRateio = FVLRIRRateio = FISSRETRateio = FINSSRETRateio = Currency();
  FObjetosImportacao.clear();
  // Goes through the setter so that the notification link is undone as well.
  SetDAOTerceiroNatRend(nullptr);
  FTipoMovimentoNatRend = static_cast<TTipoLancamentoYK>(0);
  return true;
}

bool TRetencaoPadraoDAOMGR::IsTelaDemaisDocumentos() const {
  // Compares the owner's class name, so renaming that form class would switch off the IRPF base
  // and the income-tax bands without any error.
  return Owner() && SameText(Owner()->ClassName(), "TfrLancamentoDemaisDocumentos");
}

Currency TRetencaoPadraoDAOMGR::ValorContabil() const { return LeValor(FVALORCONTABILMGR); }

void TRetencaoPadraoDAOMGR::SetDados() {
  // The row must be in edit or insert state before the setters run. A missing edit leaves its
  // column alone, a blank amount stores zero and a blank nature stores Null.
  EditaOuIncluiLinha();
  if (FCODEMPMGR) SetCODEMP(GetInteiroEdit(FCODEMPMGR));
  if (FCHAVEMGR) SetCHAVE(GetInteiroEdit(FCHAVEMGR, 0));
  if (FVLRPISMGR) SetVLRPIS(LeValor(FVLRPISMGR));
  if (FVLRCOFINSMGR) SetVLRCOFINS(LeValor(FVLRCOFINSMGR));
  if (FVLRCSOCIALMGR) SetVLRCSOCIAL(LeValor(FVLRCSOCIALMGR));
  // The column is optional among the tables that share this class, as is BDISSRET below.
  if (FVLRIRMGR && FindField("BDVLRIR")) SetVLRIR(LeValor(FVLRIRMGR));
  if (FISSRETMGR && FindField("BDISSRET")) SetISSRET(LeValor(FISSRETMGR));
  if (FNatRendPIS_MGR) SetNatRendPIS(GetValorEdit(FNatRendPIS_MGR));
  if (FNatRendCofins_MGR) SetNatRendCofins(GetValorEdit(FNatRendCofins_MGR));
  if (FNatRendContSocial_MGR) SetNatRendContSocial(GetValorEdit(FNatRendContSocial_MGR));
  if (FNatRendIRRFMGR) SetNatRendIRRF(GetValorEdit(FNatRendIRRFMGR));
  if (FVlrBaseIRPF_MGR && IsTelaDemaisDocumentos()) SetVlrBaseIRPF(LeValor(FVlrBaseIRPF_MGR));
}

void TRetencaoPadraoDAOMGR::CarregarDados() {
  if (IsEmpty()) return;
  EscreveValor(FVLRPISMGR, getVLRPIS());
  EscreveValor(FVLRCOFINSMGR, getVLRCOFINS());
  EscreveValor(FVLRCSOCIALMGR, getVLRCSOCIAL());
  if (FVLRIRMGR && FindField("BDVLRIR")) EscreveValor(FVLRIRMGR, getVLRIR());
  if (FISSRETMGR && FindField("BDISSRET")) EscreveValor(FISSRETMGR, getISSRET());
  if (FVlrBaseIRPF_MGR && IsTelaDemaisDocumentos() && GetVlrBaseIRPF() > Currency())
    EscreveValor(FVlrBaseIRPF_MGR, GetVlrBaseIRPF());
  SetValorEdit(FNatRendPIS_MGR, getNatRendPIS());
  SetValorEdit(FNatRendCofins_MGR, getNatRendCofins());
  SetValorEdit(FNatRendContSocial_MGR, getNatRendContSocial());
  SetValorEdit(FNatRendIRRFMGR, getNatRendIRRF());
}

void TRetencaoPadraoDAOMGR::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  if (Trim(FNomeForm).empty()) {
    TDadosComplementaresPadraoMGR::Show(prSender);  // warns that no screen was named
    return;
  }
  AbreTela(prSender);
  CarregarDados();
  // Amounts are proposed only where no row exists; recalculating over a stored row would replace
  // its amounts on the screen.
  if (IsEmpty() && !FEdiTando) Calcular();
}

void TRetencaoPadraoDAOMGR::Confirmar() { TDadosComplementaresPadraoMGR::Confirmar(); }

void TRetencaoPadraoDAOMGR::ShowGridImportacao(TComponent* /*prSender*/, TDAOFactory* prDataSet) {
  FObjetosImportacao = {TObjetoTela(this), TObjetoTela(prDataSet)};
}

void TRetencaoPadraoDAOMGR::AbreGridImportacao(TComponent* prSender, TDAOFactory* prDataSet,
                                               const std::string& prTela) {
  // The class name is needed: overrides such as TRetencaoEntradaMGR's call this method, and a
  // virtual call would come back to them without end.
  TRetencaoPadraoDAOMGR::ShowGridImportacao(prSender, prDataSet);
  if (IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj(prTela, prSender, FObjetosImportacao);
}

void TRetencaoPadraoDAOMGR::CodigoPadrao(TCustomEdit* prEdit, const char* prColuna, int prParametro) {
  if (!prEdit) return;
  TField* f = FindField(prColuna);
  // A stored 0 counts as given and shows as 0, while a parameter of 0 means none and ends up
  // blank.
  if (f && !f->IsNull()) {
    prEdit->SetText(std::to_string(f->AsInteger()));
  } else if (!EditandoArmazenado()) {
    if (!FConfRetencao) return;  // without the parameters the code stays as stored
    prEdit->SetText(std::to_string(prParametro));
    if (GetInteiroEdit(prEdit) == 0) prEdit->SetText("");
  } else {
    prEdit->SetText("");
  }
}

void TRetencaoPadraoDAOMGR::CarregaNaturezasPisCofinsCsll() {
  const bool wVazio = IsEmpty();
  auto wNatureza = [&](TCustomEdit* prEdit, const char* prColuna, int prParametro) {
    if (!prEdit) return;
    // Unlike CodigoPadrao, a stored 0 counts as missing here, and when neither source gives a
    // nature the edit keeps what it had. An empty dataset is not read and goes straight to the
    // parameter.
    TField* f = wVazio ? nullptr : FindField(prColuna);
    const int wArmazenado = f && !f->IsNull() ? f->AsInteger() : 0;
    if (wArmazenado > 0)
      SetValorEdit(prEdit, wArmazenado);
    else if (!EditandoArmazenado() && FConfRetencao && prParametro != 0)
      SetValorEdit(prEdit, prParametro);
  };
  wNatureza(NatRendPIS(), "BDNATRENDPIS", FConfRetencao ? FConfRetencao->CodNatPIS : 0);
  wNatureza(NatRendCofins(), "BDNATRENDCOFINS", FConfRetencao ? FConfRetencao->CodNatCOFINS : 0);
  wNatureza(NatRendContSocial(), "BDNATRENDCSLL", FConfRetencao ? FConfRetencao->CodNatCSLL : 0);
}

void TRetencaoPadraoDAOMGR::CarregaIndicadorNatRet(TCustomEdit* prEdit) {
  if (!prEdit) return;
  TField* f = FindField("BDCODIND_NAT_RET");
  if (f && !f->IsNull() && f->AsInteger() > 0) {
    SetValorEdit(prEdit, f->AsInteger());
  } else if (!EditandoArmazenado()) {
    if (!FConfRetencao) return;  // without the parameters the indicator stays as it is
    prEdit->SetText(std::to_string(FConfRetencao->CodIND_Nat_Ret));
    if (GetInteiroEdit(prEdit) == 0) prEdit->SetText("");
  } else {
    prEdit->SetText("");
    return;
  }
  SearchEdit(prEdit);
}

void TRetencaoPadraoDAOMGR::CarregaTipoNatRec(TComboBox* prCombo) {
  if (!prCombo) return;
  TField* f = FindField("BDTIPONATREC");
  // The stored number is the item's position, so reordering the combo's items would change the
  // meaning of stored rows; -1 selects nothing.
  prCombo->SetItemIndex(f && !f->IsNull() ? f->AsInteger() : -1);
}

bool TRetencaoPadraoDAOMGR::AlterouRetencao() {
  if (IsEmpty()) return false;
  // The amounts are compared with the Rateio copies, which Inicializa sets to zero; until those
  // are filled, a non-zero amount here counts as a change.
  return getVLRPIS() != FVLRPISRateio || getVLRCOFINS() != FVLRCOFINSRateio || getVLRIR() != FVLRIRRateio ||
         getISSRET() != FISSRETRateio || getVLRCSOCIAL() != FVLRCSOCIALRateio;
}

bool TRetencaoPadraoDAOMGR::FGetTipoTer() {
  auto wLinhas = Conexao().ConsultaSQL("select first 1 BDCGCTER, BDCODPAIS from VW_TTERCEIRO where BDCODTER = " +
                                       std::to_string(FCODTER));
  if (wLinhas.empty()) return false;
  // Punctuation is dropped before counting: a CNPJ has 14 digits and a CPF 11, so individuals
  // answer false, as does a third party not found.
  const std::string wCNPJ = SoNumeros(wLinhas[0][0].AsStringDef());
  const int64_t wPais = wLinhas[0][1].AsInt64Def();
  return wCNPJ.size() == 14 && wPais == 30;
}

void TRetencaoPadraoDAOMGR::Calcular() {
  if (FZeraRetencao) return;
  const Currency V = ValorContabil();
  const double v = V.ToDouble();
  // PIS: nothing when the withheld amount stays below a cent.
  if (ValorZerado((V * Currency::Parse("0,65")).ToFixed(4)))
    EscreveValor(FVLRPISMGR, 0.0);
  else
    EscreveValor(FVLRPISMGR, v * C_PER_PIS);
  EscreveValor(FVLRCOFINSMGR, v * C_PER_COFINS);
  EscreveValor(FVLRCSOCIALMGR, v * C_PER_CSOCIAL);
  // This comes after PIS, COFINS and CSLL because it may set those edits back to zero.
  if (IsTelaDemaisDocumentos())
    CalcularIRDemaisDocumentos(V);
  else if (FVLRIRMGR && FVALORCONTABILMGR)
    EscreveValor(FVLRIRMGR, v * C_PER_IRRET);
  if (FINSSRETMGR && FVALORCONTABILMGR) EscreveValor(FINSSRETMGR, V * FPER_INSSRET);
  // FPerISS is a percentage: 5 on 1000.00 gives 50.00.
  if (FISSRETMGR && FVALORCONTABILMGR) EscreveValor(FISSRETMGR, v * FPerISS / 100);
}

void TRetencaoPadraoDAOMGR::CalcularIRDemaisDocumentos(Currency prValor) {
  EscreveValor(FVlrBaseIRPF_MGR, prValor);
  // Reference: the issue date's month, else the year and month edits.
  int wReferencia = 0;
  TDateTime wEmissao;
  if (FEditDataEmissao && TryStrToDate(FEditDataEmissao->Text(), wEmissao)) {
    wReferencia = DateToRef(wEmissao);
  } else {
    const int wAno = FDTANOMGR ? StrToIntDef(Trim(FDTANOMGR->Text()), 0) : 0;
    const int wMes = FDTMESMGR ? StrToIntDef(Trim(FDTMESMGR->Text()), 0) : 0;
    // March 2024 becomes 202403. With neither date nor year and month the reference is 0, which is
    // before the month of a dated band, so the flat rate applies.
    wReferencia = wAno * 100 + wMes;
  }
  const int wEmpresa = GetInteiroEdit(FCODEMPMGR);
  const int wTipoDoc = GetInteiroEdit(FTIPOCODMGR);
  TFaixaIR wFaixa = LeFaixaIR(Conexao(), wEmpresa, wTipoDoc, wReferencia, prValor);
  if (!FVLRIRMGR || !FVALORCONTABILMGR) return;

  // a. By the band of the value (a withholding under 10,00 is not made), else 1.5 %.
  if (wFaixa.IRRFFaixa && !wFaixa.Desconto) {
    // With 15 percent less 400, a value of 3000 gives 50 and is kept, while 2700 gives 5 and is
    // written as zero.
    Currency wIR = IRDaFaixa(prValor, wFaixa);
    EscreveValor(FVLRIRMGR, wIR >= Currency(10) ? wIR : Currency());
  } else {
    EscreveValor(FVLRIRMGR, prValor.ToDouble() * C_PER_IRRET);
  }
  // b. The income tax of an individual excludes PIS, COFINS and CSLL; otherwise it has no base.
  if (FLancIRRF) {
    EscreveValor(FVLRPISMGR, 0.0);
    EscreveValor(FVLRCOFINSMGR, 0.0);
    EscreveValor(FVLRCSOCIALMGR, 0.0);
  } else {
    EscreveValor(FVlrBaseIRPF_MGR, Currency());
  }
  // c. Individual with the simplified discount: the band of the reduced base, then the reduction.
  if (!(wFaixa.IRRFFaixa && wFaixa.Desconto && FLancIRRF)) return;
  const Currency wBase = prValor - wFaixa.DescontoSimplificado;
  if (wBase < Currency()) {
    EscreveValor(FVlrBaseIRPF_MGR, Currency());
    return;
  }
  EscreveValor(FVlrBaseIRPF_MGR, wBase);
  TFaixaIR wFaixaBase = LeFaixaIR(Conexao(), wEmpresa, wTipoDoc, wReferencia, wBase);
  const Currency wT = IRDaFaixa(wBase, wFaixaBase);
  // Replaces the flat-rate figure of step a, and stands when no reduction band is found.
  EscreveValor(FVLRIRMGR, wT >= Currency() ? wT : Currency());
  // The reduction band of the company's income-tax table in force at the reference, for the value.
  auto wReducao = Conexao().ConsultaSQL(
      "select first 1 rf.BDLIMITEDED, cast(rf.BDINDICE * 1000000 as bigint) as BDINDICE6 "
      "from HDWF_TABELAS_TIRREDFAIXAS rf "
      "join HDWF_TABELAS_TIRREDUCAO r on (r.BDCODIR = rf.BDCODIR and r.BDCODIRRED = rf.BDCODIRRED) "
      "join HDWF_TABELAS_TIRREDITENS i on (i.BDCODIR = rf.BDCODIR and i.BDCODIRRED = rf.BDCODIRRED) "
      "join VW_HDWF_EMPRESAS_REF_ATUAL emp on (emp.BDCODIR = rf.BDCODIR) "
      "where emp.BDCODEMP = " +
      std::to_string(wEmpresa) + " and r.BDREFIR <= " + std::to_string(wReferencia) +
      "  and rf.BDVALORATE >= " + prValor.ToString('.') +
      "  and i.BDTIPOCALC = 16 "
      "order by r.BDREFIR desc, rf.BDVALORATE");
  if (wReducao.empty()) return;
  const Currency wLimite = wReducao[0][0].IsNull() ? Currency() : wReducao[0][0].AsCurrency();
  // The reduction is the band's limit less value x index, on the full value and not the reduced
  // base. With limit 900, index 0.125 and value 6000 it is 900 - 750 = 150, so a tax of 250
  // becomes 100. Both terms are rounded to cents before subtracting.
  const Currency wReduz = Arredonda2(wLimite - ValorVezesIndice(prValor, wReducao[0][1].AsInt64Def()));
  const Currency wIR = Arredonda2(wT) - wReduz;
  EscreveValor(FVLRIRMGR, wIR > Currency() ? wIR : Currency());
}

void TRetencaoPadraoDAOMGR::CarregaConfiguracaoRetencao() {
  // Without a valid issue date the month stays 0; no dated row is then in force, and
  // GetSQLConfiguracao falls to the earliest later row, the company's before the defaults.
  int wReferencia = 0;
  TDateTime wEmissao;
  if (FEditDataEmissao && TryStrToDate(FEditDataEmissao->Text(), wEmissao)) {
    int a = 0, m = 0, d = 0;
    DecodeDate(wEmissao, a, m, d);
    wReferencia = a * 100 + m;
  }
  // Created without an owner, so the unique_ptr alone frees it; the record returned is separate
  // and outlives it. The connection has to be set before the query runs.
  std::unique_ptr<TOKA_INT_TRETENCAOMGR> wParametros(TOKA_INT_TRETENCAOMGR::CreateMgr(nullptr, false));
  wParametros->SetConexao(&Conexao());
  SetConfRetencao(wParametros->getConfiguracao(GetInteiroEdit(FCODEMPMGR), wReferencia));
}

TImportacaoRetencaoPadrao::TImportacaoRetencaoPadrao(TComponent* /*prOwner*/) { InicializaVariaveis(); }

TImportacaoRetencaoPadrao::~TImportacaoRetencaoPadrao() { FRetencaoDAO = nullptr; }

void TImportacaoRetencaoPadrao::InicializaVariaveis() {
  // -1 marks a code as not given, since 0 is written as a value; for amounts zero is the mark.
  FCODEMP = FCHAVE = -1;
  FCODRECPIS = FCODRECCOFINS = FCODRECCSOCIAL = FCODRECIR = FCODRECISS = -1;
  FVLRPIS = FVLRCOFINS = FVLRIR = FVLRCSOCIAL = FISSRET = Currency();
}

void TImportacaoRetencaoPadrao::SetRegistro() {
  if (!FRetencaoDAO) throw Exception("Retenções não gravadas: registro de retenções não informado.");
  TRetencaoPadraoDAO& w = *FRetencaoDAO;
  // Searching by company and entry key first makes a repeated import update the row instead of
  // adding another.
  if (w.SearchKey("bdcodemp;bdchave", {Variant(FCODEMP), Variant(FCHAVE)}))
    w.Edit();
  else
    w.Append();
  if (FCODEMP >= 0) w.SetCODEMP(FCODEMP);
  if (FCHAVE >= 0) w.SetCHAVE(FCHAVE);
  if (FVLRPIS > Currency()) w.SetVLRPIS(FVLRPIS);
  if (FVLRCOFINS > Currency()) w.SetVLRCOFINS(FVLRCOFINS);
  if (FVLRCSOCIAL > Currency()) w.SetVLRCSOCIAL(FVLRCSOCIAL);
  if (FVLRIR > Currency()) w.SetVLRIR(FVLRIR);
  if (FISSRET > Currency()) w.SetISSRET(FISSRET);
  const std::pair<const char*, int> wCodigos[] = {{"BDCODRECPIS", FCODRECPIS},
                                                  {"BDCODRECCOFINS", FCODRECCOFINS},
                                                  {"BDCODRECCSOCIAL", FCODRECCSOCIAL},
                                                  {"BDCODRECIR", FCODRECIR},
                                                  {"BDCODRECISS", FCODRECISS}};
  for (const auto& [c, v] : wCodigos)
    if (v >= 0) w.FieldByName(c).SetAsInteger(v);
  // Must stay before Post, while the row is still open for changes.
  SetCamposRetencaoDAO();
  w.Post();
}

}  // namespace escrita
