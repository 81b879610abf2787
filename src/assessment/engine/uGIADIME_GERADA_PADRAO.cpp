#include "assessment/engine/uGIADIME_GERADA_PADRAO.h"

#include <algorithm>
#include <tuple>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uGIADIME_GERADA_PADRAO_ {

int ReferenciaDe(TDateTime prData) { return prData.IsEmpty() ? 0 : YearOf(prData) * 100 + MonthOf(prData); }

// The nature code as 9.999-999.
std::string NaturezaMascarada(int prNatureza) {
  std::string w = std::to_string(prNatureza);
  while (w.size() < 7) w += '0';
  w = w.substr(0, 7);
  return w.substr(0, 1) + "." + w.substr(1, 3) + "-" + w.substr(4, 3);
}

// The states whose period is posted by the SPED assessment when their accounts are prepared for it.
bool EstadoApuracaoSped(int prCodUF) {
  static const int cEstados[] = {1, 3, 4, 8, 11, 17, 18, 19, 22, 24, 26, 27};
  return std::find(std::begin(cEstados), std::end(cEstados), prCodUF) != std::end(cEstados);
}

}  // namespace uGIADIME_GERADA_PADRAO_

// ---- per-nature rows

bool TGIAGERADA_NATUREZAS_PADRAOMGR::Inicializa() {
  TGIAGERADA_NATUREZAS_PADRAO::Inicializa();
  FNatAtu = 0;
  FQuadro = 0;
  return true;
}

void TGIAGERADA_NATUREZAS_PADRAOMGR::SetQuadro() {}
std::string TGIAGERADA_NATUREZAS_PADRAOMGR::GetCampoQuadro() { return "bdCODQUADRO"; }
std::string TGIAGERADA_NATUREZAS_PADRAOMGR::GetFormulasCompletaCalculo(int /*prConfiguracao*/) { return ""; }

bool TGIAGERADA_NATUREZAS_PADRAOMGR::ExisteRegistro() {
  if (!Active()) CommandText(SelectVazio());
  return SearchKey("BDCODPERIODO;BDCODEMP;BDREFERENCIA;BDCODNAT;" + UpperCase(GetCampoQuadro()) + ";BDNUMCAMPO",
                   {Variant(FPerApu + 1), Variant(FEmpAtu), Variant(FRefAtu), Variant(FNatAtu), Variant(FQuadro),
                    Variant(FNumCampo)});
}

void TGIAGERADA_NATUREZAS_PADRAOMGR::Gravar() {
  const bool wExiste = ExisteRegistro();
  const Currency wAnterior = wExiste ? GetVALOR() : Currency();
  TGIA_PADRAOMGR::Gravar();
  SetCODNAT(FNatAtu);
  SetNUMCAMPO(FNumCampo);
  SetVALOR(wAnterior + Currency(FValCampo));
  SetPREFIXONAT(StrToIntDef(std::to_string(FNatAtu).substr(0, 4), 0));
  SetQuadro();
  Post();
}

void TGIAGERADA_NATUREZAS_PADRAOMGR::SetCarregaFormulasCompletaCalculo(TParserFormulaKVT* prParser,
                                                                       int prConfiguracao) {
  SetNomeCampoTabela();
  const std::string wSQL = GetFormulasCompletaCalculo(prConfiguracao);
  if (!wSQL.empty()) prParser->FDAOFormulasSec->CommandText(wSQL);
  if (FCampoFormula.empty()) DlgWarOk("Falta informar o metodo SetNomeCampoTabela com suas propriedades !");
  prParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
}

void TGIAGERADA_NATUREZAS_PADRAOMGR::CalculaCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao,
                                                            int prEmpresa, int prReferencia, TTipoPerApuracao prPerApu,
                                                            TDateTime prDtIni, TDateTime prDtFim,
                                                            const std::string& prWhereEmp) {
  FConfAtu = prConfiguracao;
  FEmpAtu = prEmpresa;
  FRefAtu = prReferencia;
  FPerApu = prPerApu;
  FDataIni = prDtIni;
  FDataFim = prDtFim;
  FWhereEmp = prWhereEmp;
  TSQLMGR* f = prParser->FDAOFormulasSec;
  if (!f->Active()) return;
  for (f->First(); !f->Eof(); f->Next()) {
    FQuadro = f->CampoInteiro(FCampoQuadro);
    FNumCampo = f->CampoInteiro(FCampoSequencial);
    prParser->SetMensagemErroFormula("Quadro " + std::to_string(FQuadro) + " Campo " + std::to_string(FNumCampo) +
                                     ": ");
    prParser->Execute(f->CampoTexto(FCampoFormula), FEmpAtu, std::to_string(FRefAtu), DataBarras(FDataIni),
                      DataBarras(FDataFim), FPerApu, FWhereEmp, "");
    GravaResultCompletaCalculo(prParser);
  }
}

void TGIAGERADA_NATUREZAS_PADRAOMGR::GravaResultCompletaCalculo(TParserFormulaKVT* prParser) {
  const std::string wCampo = prParser->GetCampoRetornoFormula();
  if (wCampo.empty()) {
    DlgWarOk("A fórmula do quadro de natureza não é válida! Por favor verifique.");
    return;
  }
  const bool wFormulaVazia = Trim(prParser->FDAOFormulasSec->CampoTexto(FCampoFormula)).empty();
  TSQLMGR* m = prParser->FDAOMultiLan;
  for (m->First(); !m->Eof(); m->Next()) {
    if (m->CampoInteiro("BDCODEMP") != FEmpAtu || m->CampoInteiro("BDREFLAN") != FRefAtu) continue;
    FNatAtu = m->CampoInteiro("BDCODNAT");
    FValCampo = wFormulaVazia ? 0.0 : m->CampoMoeda(wCampo).ToDouble();
    Gravar();
  }
}

// ---- header

bool TGIADIME_GERADA_PADRAOMGR::Inicializa() {
  TGIADIME_GERADA_PADRAO::Inicializa();
  FRetificadora = nullptr;
  FContador = nullptr;
  FedUF = nullptr;
  FContabilizarTotCFOP = false;
  FReContabiliza = false;
  FCODQENT = FNUMCAMPOENT = FCODQSAI = FNUMCAMPOSAI = 0;
  FFCPDESTENT = FDIFALDESTENT = FDIFALREMENT = FFCPDESTSAI = FDIFALDESTSAI = FDIFALREMSAI = 0;
  FCODPLANOONLINE = FCODCONFICMSSPED = 0;
  return true;
}

namespace uGIADIME_GERADA_PADRAO_ {
// The manager becomes a child of prDono (freed with it).
void TomaPosse(TComponent* prDono, TComponent* prDAO) {
  if (!prDAO || prDAO->Owner() == prDono) return;
  if (prDAO->Owner()) prDAO->Owner()->RemoveComponent(prDAO);
  prDono->InsertComponent(prDAO);
}
}  // namespace uGIADIME_GERADA_PADRAO_

void TGIADIME_GERADA_PADRAOMGR::SetDAOGIAGERREG(TGIAGERADA_REG_PADRAOMGR* prDAO) {
  FDAOGIAGERREG = prDAO;
  uGIADIME_GERADA_PADRAO_::TomaPosse(this, prDAO);
}

void TGIADIME_GERADA_PADRAOMGR::SetDAOGIAGERNAT(TGIAGERADA_NATUREZAS_PADRAOMGR* prDAO) {
  FDAOGIAGERNAT = prDAO;
  uGIADIME_GERADA_PADRAO_::TomaPosse(this, prDAO);
}

std::string TGIADIME_GERADA_PADRAOMGR::GetUF() { return ""; }
void TGIADIME_GERADA_PADRAOMGR::CalculaQuadrosAdicionais() {}

std::string TGIADIME_GERADA_PADRAOMGR::GetCampoQuadroResultado() {
  return GetUF().empty() ? "BDCODQDIME" : "BDCODQUADRO";
}

void TGIADIME_GERADA_PADRAOMGR::SetCriaParser() {
  TGIA_PADRAOMGR::SetCriaParser();
  FParser->SetCalculandoImpostoEstadual(true);
}

void TGIADIME_GERADA_PADRAOMGR::Gravar() {
  TGIA_PADRAOMGR::Gravar();
  SetCODCONF(FConfAtu);
  if (FRetificadora) SetRETIFICADORA(FRetificadora->Checked() ? "TRUE" : "FALSE");
}

std::string TGIADIME_GERADA_PADRAOMGR::GetWhereAuxSelectVariasEmp() {
  const int wUF = FedUF ? StrToIntDef(Trim(FedUF->Text()), 0) : 0;
  if (wUF > 0) return " (tcid.bdCODUF = " + std::to_string(wUF) + ") ";
  return TGIADIME_GERADA_PADRAO::GetWhereAuxSelectVariasEmp();
}

void TGIADIME_GERADA_PADRAOMGR::CalculaValoresIniciais() {
  CarregaTiposIntegracao();
  FContabilizarTotCFOP = false;
  FParser->SetCodUF(FcodUF);
  Gravar();
  Post();
  FDAOGIAGERREG->CommandText(FDAOGIAGERREG->SelectVazio());
  FDAOGIAGERREG->SetCreditoPresumido(false);
  if (FDAOGIAGERNAT) FDAOGIAGERNAT->CommandText(FDAOGIAGERNAT->SelectVazio());
}

void TGIADIME_GERADA_PADRAOMGR::CalculaPrincipal() { Calcular(); }

void TGIADIME_GERADA_PADRAOMGR::GravaResult() {
  TGIADIME_GERADA_PADRAO::GravaResult();
  FDAOGIAGERREG->CopiaEstado(*this, FNumCampo, FValCampo);
  FDAOGIAGERREG->Gravar();
  FDAOGIAGERREG->FN(GetCampoQuadroResultado()).SetAsInteger(FParser->FDAOFormulas->CampoInteiro(FCampoQuadro));
  FDAOGIAGERREG->Post();
}

bool TGIADIME_GERADA_PADRAOMGR::OnLine() {
  if (!EmPassoOnLine()) return true;
  if (!GetTotalPelaApuracao("BDTIPOINTICMS")) return true;
  FdaoGetItem = TSQLMGR::CreateMgr(this);
  ExecutaContabilizacao(true, GetTIPOINTICMS());
  CompletaVerificacaoVinculoTotalizacao();
  return true;
}

void TGIADIME_GERADA_PADRAOMGR::ExecutaPassoNaturezas() {
  if (!FDAOGIAGERNAT) return;
  FDAOGIAGERNAT->SetCarregaFormulasCompletaCalculo(FParser, FConfAtu);
  FDAOGIAGERNAT->CalculaCompletaCalculo(FParser, FConfAtu, FEmpAtu, FRefAtu, FPerApu, FDataIni, FDataFim, FWhereEmp);
}

void TGIADIME_GERADA_PADRAOMGR::CompletaCalculo() {
  TGIADIME_GERADA_PADRAO::CompletaCalculo();
  if (GetRollBackExecucao()) {
    // The result and per-nature rows of the company and reference are discarded.
    DesfazUnidade();
    FDAOGIAGERREG->Close();
    if (FDAOGIAGERNAT) FDAOGIAGERNAT->Close();
    return;
  }
  ConfirmaUnidade();
  TEscopoTransacao wTransacao(Conexao());
  if (!FContabilizarTotCFOP) ExecutaPassoNaturezas();
  CalculaQuadrosAdicionais();
  wTransacao.Commit();
}

// ---- posting of assessed values

int TGIADIME_GERADA_PADRAOMGR::GetPlanoOnline() const {
  return FReContabiliza && FCODPLANOONLINE > 0 ? FCODPLANOONLINE : TGIADIME_GERADA_PADRAO::GetPlanoOnline();
}

std::string TGIADIME_GERADA_PADRAOMGR::GetFormulaGiaDime(const std::string& prBase) {
  TField* c = FindField("BDCODCONF");
  const bool wTemConf = c && !c->IsNull() && c->AsInteger() != 0;
  return prBase + "(" + std::to_string(FcodUF) + "." + (wTemConf ? std::to_string(c->AsInteger()) : "") + ")";
}

Currency TGIADIME_GERADA_PADRAOMGR::GetNumCampoQuadro(int prNumItemOnline) {
  const bool wDime = GetUF().empty();
  const std::string wCampoQuadro = wDime ? "BDCODQDIME" : "BDCODQUADRO";
  const std::string wCampoNumero = wDime ? "BDNUMCAMPODIME" : "BDNUMCAMPO";
  GetSqlRetNumItemOnline(prNumItemOnline, wDime ? "DIME" : "GIA" + GetUF(), tcoAPUICMS, "BDCODCONF", "BDCODQUADRO");
  Currency wSoma;
  for (FdaoGetItem->First(); !FdaoGetItem->Eof(); FdaoGetItem->Next()) {
    if (FDAOGIAGERREG->SearchKey(
            "BDCODPERIODO;BDCODEMP;BDREFERENCIA;BDNUMCAMPO;" + GetCampoQuadroResultado(),
            {Variant(FPerApu + 1), Variant(FEmpAtu), Variant(FRefAtu), Variant(FdaoGetItem->CampoInteiro(wCampoNumero)),
             Variant(FdaoGetItem->CampoInteiro(wCampoQuadro))}))
      wSoma += FDAOGIAGERREG->GetVALOR();
  }
  return wSoma;
}

bool TGIADIME_GERADA_PADRAOMGR::FazApuracaoSped(TDateTime prDataLancamento) {
  const int wPlano = GetPlanoOnline();
  int wConfSped = FCODCONFICMSSPED;
  if (!FReContabiliza) {
    TTextoSQL c("select first 1 BDCODCONFICMSSPED from VW_OKA_BASE_TEMPPARFED where BDCODEMP = ");
    c << FEmpAtu << " and BDREFEMP <= " << uGIADIME_GERADA_PADRAO_::ReferenciaDe(prDataLancamento)
      << " order by BDREFEMP desc";
    Variant v = Conexao().ValorSQL(c.Texto());
    if (!v.IsNull()) wConfSped = static_cast<int>(v.AsInt64Def());
  }
  char wUF[8];
  std::snprintf(wUF, sizeof wUF, "%02d", FcodUF);
  TTextoSQL w("select count(*) from VW_TCONF_CONTAS_TODAS_REF V where V.BDCODPLANOONLINE = ");
  const int wRef = uGIADIME_GERADA_PADRAO_::ReferenciaDe(prDataLancamento);
  w << wPlano << " and (V.BDREFINI is null or V.BDREFINI <= " << wRef
    << ") and (V.BDREFFIM is null or V.BDREFFIM >= " << wRef << ") and V.BDCLASSIFBUSCA containing ";
  w.Literal(std::string("T000000") + wUF);
  w << " and (V.BDFORMULA like ";
  w.Literal("%(" + std::to_string(wConfSped) + ")");
  w << " or V.BDFORMULA like '%()') and (V.BDCLASSIFBUSCA = '03.002.000000011' or V.BDCLASSIFBUSCA starting with "
       "'03.002.000000011.') and V.BDCODVER is null and (coalesce(V.BDCONTADEBPROV, 0) > 0 or "
       "coalesce(V.BDCONTACREDPROV, 0) > 0 or coalesce(V.BDCONTADEBPGTO, 0) > 0 or coalesce(V.BDCONTACREDPGTO, 0) > 0)";
  if (Conexao().ValorSQL(w.Texto()).AsInt64Def() == 0) return false;
  if (FInconsistencia && !FReContabiliza)
    FInconsistencia->Add_Atencao(
        "Empresa com contabilização pela apuração e com contas preparadas para Sped Fiscal, a apuração será "
        "contabilizada pelo Sped Fiscal e não mais pela apuração da GIA/DIME");
  return true;
}

void TGIADIME_GERADA_PADRAOMGR::ExecutaContabilizacao(bool prCarregarContas, int prTIPOINTICMS) {
  const TDateTime wData = GetDataLancamentoContabil();
  if (uGIADIME_GERADA_PADRAO_::EstadoApuracaoSped(FcodUF) && FazApuracaoSped(wData)) return;
  switch (prTIPOINTICMS) {
    case 4:
      FContabilizarTotCFOP = true;
      ContabilizaTotCFOP(prCarregarContas);
      if (GetRollBackExecucao()) return;
      FTotalCreditosGia = GetNumCampoQuadro(129);
      FTotalDebitosGia = GetNumCampoQuadro(130);
      FCOMPENSACAO = GetNumCampoQuadro(63);
      break;
    case 1:
      FContabilizarTotCFOP = false;
      FDEBITO = GetNumCampoQuadro(62);
      FCREDITO = GetNumCampoQuadro(61);
      FTotalCreditosGia = GetNumCampoQuadro(129);
      FTotalDebitosGia = GetNumCampoQuadro(130);
      FCOMPENSACAO = GetNumCampoQuadro(63);
      break;
    case 0:
      ContabilizaCompensacao(prCarregarContas);
      return;
    default:
      break;
  }
  FDIFALIQ = GetNumCampoQuadro(64);
  FICMSST = GetNumCampoQuadro(218);
  FOUTROSCREDITOS = GetNumCampoQuadro(216);
  FOUTROSDEBITOS = GetNumCampoQuadro(217);
  FESTORNOCREDITOS = GetNumCampoQuadro(669);
  FFUMDES = GetNumCampoQuadro(670);
  FFUMDESDEV = GetNumCampoQuadro(671);
  FFUMDESCOMP = GetNumCampoQuadro(672);
  FFUNSOC = GetNumCampoQuadro(673);
  FFUNSOCDEV = GetNumCampoQuadro(674);
  FFUNSOCCOMP = GetNumCampoQuadro(675);
  // Each fund compensates the smaller of its amount and its amount due.
  FCOMPENSACAO += FFUMDES.Raw() < FFUMDESDEV.Raw() ? FFUMDES : FFUMDESDEV;
  FCOMPENSACAO += FFUNSOC.Raw() < FFUNSOCDEV.Raw() ? FFUNSOC : FFUNSOCDEV;

  const Currency wValores[] = {
      FDEBITO, FCREDITO,   FCOMPENSACAO, FDIFALIQ, FICMSST,    FOUTROSCREDITOS, FOUTROSDEBITOS,    FESTORNOCREDITOS,
      FFUMDES, FFUMDESDEV, FFUMDESCOMP,  FFUNSOC,  FFUNSOCDEV, FFUNSOCCOMP,     FTotalCreditosGia, FTotalDebitosGia};
  bool wAlgum = false;
  for (Currency v : wValores) wAlgum = wAlgum || v.Raw() > 0;
  if (prCarregarContas) GetCarregaPlanoDeContabilizacao({"03.002.000000002"}, wAlgum, true, false);

  auto wContas = [&](const char* prNome, TipoLanOnline prTipo, Currency prValor, bool prErro) {
    return GetContas(GetFormulaGiaDime(prNome), prTipo, prValor.Raw() > 0, wData, prErro, false, "");
  };
  const Currency wCreditoLiquido = FCREDITO - FCOMPENSACAO;
  const bool wTotais = FTotalCreditosGia.Raw() > 0 && FTotalDebitosGia.Raw() > 0;
  const Currency wCompensacaoTotais =
      FTotalCreditosGia.Raw() < FTotalDebitosGia.Raw() ? FTotalCreditosGia : FTotalDebitosGia;
  TConf_Online_Lista lSaida = wContas("SAIDA", ttoApuICMSSaidas, FDEBITO, true);
  TConf_Online_Lista lEntrada = wContas("ENTRADA", ttoApuICMSEntradas, wCreditoLiquido, true);
  TConf_Online_Lista lDifal = wContas("DIFALIQ", ttoApuICMSDifAliq, FDIFALIQ, true);
  TConf_Online_Lista lCompensacao =
      GetContas(GetFormulaGiaDime("COMPENSACAO"), ttoApuICMSCompensacao, wTotais, wData, true, false, "");
  TConf_Online_Lista lST = wContas("ICMSST", ttoApuICMSST, FICMSST, false);
  TConf_Online_Lista lOutrosCred = wContas("OUTROSCRED", ttoApuICMSOutrosCreditos, FOUTROSCREDITOS, false);
  TConf_Online_Lista lOutrosDeb = wContas("OUTROSDEB", ttoApuICMSOutrosDebitos, FOUTROSDEBITOS, false);
  TConf_Online_Lista lEstorno = wContas("ESTORNOCRED", ttoEstornoCredito, FESTORNOCREDITOS, false);
  TConf_Online_Lista lFumdes = wContas("FUMDES", ttoFUMDES, FFUMDES, false);
  TConf_Online_Lista lFumdesDev = wContas("FUMDESDEV", ttoFUMDESDEV, FFUMDESDEV, false);
  TConf_Online_Lista lFumdesComp = wContas("COMPFUMDES", ttoFUMDESCOMP, FFUMDESCOMP, false);
  TConf_Online_Lista lFunsoc = wContas("FUNSOC", ttoFUNSOC, FFUNSOC, false);
  TConf_Online_Lista lFunsocDev = wContas("FUNSOCDEV", ttoFUNSOCDEV, FFUNSOCDEV, false);
  TConf_Online_Lista lFunsocComp = wContas("COMPFUNSOC", ttoFUNSOCCOMP, FFUNSOCCOMP, false);
  if (GetRollBackExecucao()) return;

  AddLanc(lSaida, FDEBITO, ttoApuICMSSaidas, thvApurICMS_Saida);
  AddLanc(lEntrada, wCreditoLiquido, ttoApuICMSEntradas, thvApurICMS_Entrada);
  if (!FDAOGIAGERREG->GetCreditoPresumido() && FTotalCreditosGia.Raw() != 0 && FTotalDebitosGia.Raw() != 0)
    AddLanc(lCompensacao, wCompensacaoTotais, ttoApuICMSCompensacao, thvApurICMS_Compesacao);
  AddLanc(lDifal, FDIFALIQ, ttoApuICMSDifAliq, thvApurICMS_DifAliq);
  AddLanc(lST, FICMSST, ttoApuICMSST, thvApurICMS_ST);
  AddLanc(lOutrosCred, FOUTROSCREDITOS, ttoApuICMSOutrosCreditos, thvApurICMS_OutrosCreditos);
  AddLanc(lOutrosDeb, FOUTROSDEBITOS, ttoApuICMSOutrosDebitos, thvApurICMS_OutrosDebitos);
  AddLanc(lEstorno, FESTORNOCREDITOS, ttoEstornoCredito, thvLancICMS_EstornoCredito);
  AddLanc(lFumdes, FFUMDES, ttoFUMDES, thvLancICMS_FUMDES);
  AddLanc(lFumdesDev, FFUMDESDEV, ttoFUMDESDEV, thvLancICMS_FUMDESDEV);
  AddLanc(lFumdesComp, FFUMDESCOMP, ttoFUMDESCOMP, thvLancICMS_FUMDESCOMP);
  AddLanc(lFunsoc, FFUNSOC, ttoFUNSOC, thvLancICMS_FUNSOC);
  AddLanc(lFunsocDev, FFUNSOCDEV, ttoFUNSOCDEV, thvLancICMS_FUNSOCDEV);
  AddLanc(lFunsocComp, FFUNSOCCOMP, ttoFUNSOCCOMP, thvLancICMS_FUNSOCCOMP);
}

void TGIADIME_GERADA_PADRAOMGR::ContabilizaTotCFOP(bool prCarregarContas) {
  if (prCarregarContas) GetCarregaPlanoDeContabilizacao({"03.001.000000002"}, true, true, false);
  if (!FReContabiliza) ExecutaPassoNaturezas();
  const struct {
    int Quadro, Campo;
    bool Entrada;
    TipoLanOnline Tipo;
    const char* Formula;
  } wPassos[] = {
      {FCODQENT, FNUMCAMPOENT, true, TipoLanNatureza(ttoICMS), "NATVICMS"},
      {FCODQENT, FFCPDESTENT, true, TipoLanNatureza(ttoFCPDEST), "FCPDEST"},
      {FCODQENT, FDIFALDESTENT, true, TipoLanNatureza(ttoDIFALDEST), "DIFALDEST"},
      {FCODQENT, FDIFALREMENT, true, TipoLanNatureza(ttoDIFALREM), "DIFALREM"},
      {FCODQSAI, FNUMCAMPOSAI, false, TipoLanNatureza(ttoICMS), "NATPICMS"},
      {FCODQSAI, FFCPDESTSAI, false, TipoLanNatureza(ttoFCPDEST), "FCPDEST"},
      {FCODQSAI, FDIFALDESTSAI, false, TipoLanNatureza(ttoDIFALDEST), "DIFALDEST"},
      {FCODQSAI, FDIFALREMSAI, false, TipoLanNatureza(ttoDIFALREM), "DIFALREM"},
  };
  for (const auto& p : wPassos)
    if (p.Quadro > 0 && p.Campo > 0) ContabilizaTotCFOPLanc(p.Quadro, p.Campo, p.Entrada, p.Tipo, p.Formula);
  if (GetUF().empty()) ContabilizaCompensacao(prCarregarContas);
}

void TGIADIME_GERADA_PADRAOMGR::ContabilizaTotCFOPLanc(int prCODQ, int prNUMCAMPO, bool prEntrada,
                                                       TipoLanOnline prTipoLanOnline, const std::string& prForm) {
  if (!FDAOGIAGERNAT) return;
  const bool wReporta = prTipoLanOnline == TipoLanNatureza(ttoICMS) && FContabilizarTotCFOP;
  const std::string wCampoQuadro = UpperCase(FDAOGIAGERNAT->GetCampoQuadro());
  const TDateTime wData = GetDataLancamentoContabil();
  TGIAGERADA_NATUREZAS_PADRAOMGR& n = *FDAOGIAGERNAT;
  for (n.First(); !n.Eof(); n.Next()) {
    if (n.GetCODPERIODO() != FPerApu + 1 || n.GetCODEMP() != FEmpAtu || n.GetREFERENCIA() != FRefAtu ||
        n.CampoInteiro(wCampoQuadro) != prCODQ || n.GetNUMCAMPO() != prNUMCAMPO)
      continue;
    const int wNatureza = n.GetCODNAT();
    const Currency wValor = n.GetVALOR();
    const bool wPegar = wValor.Raw() > 0;
    FComplementoInconsitencia = " - CFOP: " + uGIADIME_GERADA_PADRAO_::NaturezaMascarada(wNatureza);
    const std::string wSufixo = "(" + std::to_string(wNatureza) + ")";
    std::vector<std::string> wNomes;
    if (prTipoLanOnline == TipoLanNatureza(ttoICMS))
      wNomes = {"NATVICMS", "NATPICMS", "NATOICMS"};
    else
      wNomes = {prForm + "V", prForm + "P", prForm + "O"};
    TConf_Online_Lista wLista;
    for (size_t i = 0; i < wNomes.size(); ++i) {
      wLista =
          GetContas(wNomes[i] + wSufixo, prTipoLanOnline, wPegar, wData, wReporta && i + 1 == wNomes.size(), false, "");
      if (wLista.wDebitoProv > 0 || wLista.wCreditoProv > 0) break;
    }
    FComplementoInconsitencia.clear();
    if (!wPegar || GetRollBackExecucao()) continue;
    if (FContabilizarTotCFOP)
      AddLanc(wLista, wValor, prTipoLanOnline == TipoLanNatureza(ttoICMS) ? TipoLanNatureza(ttoLan) : prTipoLanOnline,
              prEntrada ? thvLancEntr_ValCont : thvLancSaida_ValCont, &n);
    const char c = std::to_string(wNatureza)[0];
    if (prEntrada && FDAOGIAGERREG->GetCreditoPresumido() && (c == '1' || c == '2' || c == '3')) {
      TConf_Online_Lista wPresumido;
      for (const char* p : {"NATVCREDPRESUMIDO", "NATPCREDPRESUMIDO", "NATOCREDPRESUMIDO"}) {
        wPresumido = GetContas(std::string(p) + wSufixo, TipoLanNatureza(ttoICMS), true, wData, false, false, "");
        if (wPresumido.wDebitoProv > 0) break;
      }
      if (wPresumido.wDebitoProv > 0 && wLista.wDebitoProv > 0) {
        TConf_Online_Lista wEstorno = wLista;
        wEstorno.wDebitoProv = wPresumido.wCreditoProv;
        AddLanc(wEstorno, wValor, TipoLanNatureza(ttoLan), thvLancEntr_ValCont, &n,
                "Estorno de ICMS entradas crédito presumido CFOP: *CFOP - Ref: *REF");
      }
    }
  }
}

void TGIADIME_GERADA_PADRAOMGR::ContabilizaCompensacao(bool prCarregarContas) {
  if (!FDAOGIAGERREG->GetCreditoPresumido()) return;
  TField* c = FindField("BDCODCONF");
  const int wConf = c && !c->IsNull() ? c->AsInteger() : FConfAtu;
  TTextoSQL w(
      "select first 1 F.BDCODQDIME, F.BDNUMCAMPODIME from OKA_ESTADOS_TCONFDIMEFORM F join "
      "OKA_ESTADOS_TCONFDIMEQ Q on (Q.BDCODQDIME = F.BDCODQDIME) where Q.BDCLASSIFICACAO = '14.01' and "
      "F.BDNUMITEM = 31 and F.BDCODCONFDIMESC = ");
  w << wConf;
  auto wCampo = Conexao().ConsultaSQL(w.Texto());
  if (wCampo.empty()) return;
  if (!FDAOGIAGERREG->SearchKey("BDCODPERIODO;BDCODEMP;BDREFERENCIA;BDCODQDIME;BDNUMCAMPO",
                                {Variant(FPerApu + 1), Variant(FEmpAtu), Variant(FRefAtu), wCampo[0][0], wCampo[0][1]}))
    return;
  const Currency wValor = FDAOGIAGERREG->GetVALOR();
  if (prCarregarContas && wValor.Raw() > 0) GetCarregaPlanoDeContabilizacao({"03.002.000000002"}, true, true, false);
  TConf_Online_Lista l = GetContas(GetFormulaGiaDime("COMPENSACAO"), ttoApuICMSCompensacao, true,
                                   GetDataLancamentoContabil(), false, false, "");
  if (wValor.Raw() > 0 && l.wDebitoProv > 0 && l.wCreditoProv > 0)
    AddLanc(l, wValor, ttoApuICMSCompensacao, thvApurICMS_Compesacao);
}

// ---- re-posting

int TGIADIME_GERADA_PADRAOMGR::GetTipoIntICMSPlano(int prPlano) {
  TTextoSQL p("select BDTIPOINTICMS from TPLANO_CONF_ONLINE where BDCODPLANOONLINE = ");
  p << prPlano;
  return static_cast<int>(Conexao().ValorSQL(p.Texto()).AsInt64Def());
}

std::vector<std::string> TGIADIME_GERADA_PADRAOMGR::GetScriptDeleteIntermediarios(TDateTime prDataInicial,
                                                                                  TDateTime prDataFinal,
                                                                                  int prPlanoNovo, int prEmpresa) {
  SetNomeCampoTabela();
  if (FtabelaOnline.empty()) return {};
  // A plan under which the worksheet does not re-post leaves its postings as they are.
  const int wTipo = GetTipoIntICMSPlano(prPlanoNovo);
  if (wTipo == -2 || wTipo == -5) return {};
  return GetScriptDeleteVinculosPeriodo(prDataInicial, prDataFinal, prEmpresa);
}

bool TGIADIME_GERADA_PADRAOMGR::ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                                              TInconsistencias_KVT* prLista) {
  TGIADIME_GERADA_PADRAO::ReContabiliza(prDataIni, prDataFim, prNovoPlano, prEmpresa, prLista);
  const int wTipo = GetTipoIntICMSPlano(prNovoPlano);
  if (wTipo == -2 || wTipo == -5) return true;
  FReContabiliza = true;
  FInconsistencia = prLista;
  SetNomeCampoTabela();
  // A worksheet keyed by one more column is re-posted calculation by calculation.
  const std::string wAdicional = GetColunaChaveAdicional();
  TTextoSQL w("select distinct BDCODPERIODO, BDCODEMP, BDREFERENCIA, BDCODCONF");
  if (!wAdicional.empty()) {
    w << ", ";
    w.Identificador(wAdicional);
  }
  w << " from ";
  w.Identificador(GetTableNamePhysicist())
      << " where BDCODEMP = " << prEmpresa
      << " and BDREFERENCIA >= " << uGIADIME_GERADA_PADRAO_::ReferenciaDe(prDataIni);
  if (!prDataFim.IsEmpty() && prDataFim.Value > 0)
    w << " and BDREFERENCIA <= " << uGIADIME_GERADA_PADRAO_::ReferenciaDe(prDataFim);
  w << " order by BDREFERENCIA, BDCODPERIODO";
  for (const auto& l : Conexao().ConsultaSQL(w.Texto())) {
    const int wValorAdicional = wAdicional.empty() ? 0 : static_cast<int>(l[4].AsInt64Def());
    if (!wAdicional.empty()) SetChaveAdicionalReContabiliza(wValorAdicional);
    FPerApu = static_cast<int>(l[0].AsInt64Def()) - 1;
    FEmpAtu = static_cast<int>(l[1].AsInt64Def());
    FRefAtu = static_cast<int>(l[2].AsInt64Def());
    FConfAtu = l[3].IsNull() ? 0 : static_cast<int>(l[3].AsInt64Def());
    FCODPLANOONLINE = prNovoPlano;
    TTextoSQL e(
        "select first 1 coalesce(tcid.BDCODUF, e.BDCODUF), uf.BDSIGLAUF from TEMPRESAS e left join TCIDADE "
        "tcid on (tcid.BDCODCID = e.BDCODCID) left join TUF uf on (uf.BDCODUF = coalesce(tcid.BDCODUF, "
        "e.BDCODUF)) where e.BDCODEMP = ");
    e << FEmpAtu;
    for (const auto& u : Conexao().ConsultaSQL(e.Texto())) {
      FcodUF = static_cast<int>(u[0].AsInt64Def());
      FSiglaUF = u[1].AsStringDef();
    }
    TTextoSQL s("select first 1 BDCODCONFICMSSPED from VW_OKA_BASE_TEMPPARFED where BDCODEMP = ");
    s << FEmpAtu << " and BDREFEMP <= " << FRefAtu << " order by BDREFEMP desc";
    const Variant v = Conexao().ValorSQL(s.Texto());
    FCODCONFICMSSPED = v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
    std::tie(FCodPlaPadrao, FCodHistPlano) = TContabilizacaoMGR::LePlanosEmpresa(Conexao(), FEmpAtu, FRefAtu);
    auto wChave = [&](TTextoSQL& t, const std::string& prTabela) {
      t.Identificador(prTabela) << " where BDCODEMP = " << FEmpAtu << " and BDCODPERIODO = " << (FPerApu + 1)
                                << " and BDREFERENCIA = " << FRefAtu;
      if (!wAdicional.empty()) {
        t << " and ";
        t.Identificador(wAdicional) << " = " << wValorAdicional;
      }
    };
    TTextoSQL h("select * from ");
    wChave(h, GetTableNamePhysicist());
    CommandText(h.Texto());
    TTextoSQL r("select * from ");
    wChave(r, FDAOGIAGERREG->GetTableNamePhysicist());
    FDAOGIAGERREG->CommandText(r.Texto());
    if (FDAOGIAGERNAT) {
      TTextoSQL n("select * from ");
      wChave(n, FDAOGIAGERNAT->GetTableNamePhysicist());
      FDAOGIAGERNAT->CommandText(n.Texto());
    }
    FdaoGetItem = TSQLMGR::CreateMgr(this);
    ExecutaContabilizacao(false, wTipo);
    CompletaVerificacaoVinculoTotalizacao();
  }
  FInconsistencia = nullptr;
  return true;
}

}  // namespace escrita
