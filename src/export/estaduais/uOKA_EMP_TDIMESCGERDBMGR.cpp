#include "export/estaduais/uOKA_EMP_TDIMESCGERDBMGR.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "export/estaduais/uOKA_EMP_TDIMEGERQ12DBMGR.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TDIMESCGERDBMGR_ {

// The names of the DIME plan every manager of the worksheet gives the engine.
void NomesPlano(TApuracao_Padrao_MGR& prMgr) {
  prMgr.SetCampoConfiguracao("BDCODCONFDIMESC");
  prMgr.SetCampoQuadro("BDCODQDIME");
  prMgr.SetTabelaQuadro("OKA_ESTADOS_TCONFDIMEQ");
}

// " SELECT FORM.*, QUADRO.bdcodtipo ... " of a completion pass over prTabela.
std::string FormulasPasso(const char* prTabela, int prPlano, TTextoSQL::TTrecho prCondicao, TTextoSQL::TTrecho prOrdem) {
  TTextoSQL w(" SELECT FORM.*, QUADRO.bdcodtipo FROM ");
  w.Identificador(prTabela) << " FORM, OKA_ESTADOS_TCONFDIMEQ QUADRO  where QUADRO.BDCODQDIME = FORM.bdcodqdime"
                               " AND FORM.BDCODCONFDIMESC  = "
                            << prPlano << " AND FORM.BDCAMPOINATIVO <> 'TRUE'" << prCondicao << prOrdem;
  return w.Texto();
}

// A code of 0 or less is stored null.
void CodigoOuNulo(TField& prCampo, const Variant& prValor) {
  if (prValor.IsNull() || prValor.AsInt64Def() <= 0)
    prCampo.SetAsVariant(Variant());
  else
    prCampo.SetAsInteger(static_cast<int>(prValor.AsInt64Def()));
}

// The value of a column of the current row of a result (Null when the result has no such column).
Variant ColunaResultado(TSQLMGR& prResultado, const std::string& prColuna) {
  TField* f = prResultado.FindField(prColuna);
  return f ? f->AsVariant() : Variant();
}

}  // namespace uOKA_EMP_TDIMESCGERDBMGR_

// ---- value rows

TOKA_EMP_TDIMESCGERREGMGR* TOKA_EMP_TDIMESCGERREGMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDIMESCGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDIMESCGERREG", prCad, false, false, "", "TBOKA_EMP_TDIMESCGERREG"));
}

void TOKA_EMP_TDIMESCGERREGMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULADIME";
  FCampoSequencial = "BDNUMCAMPODIME";
  FTabelaFormula = "OKA_ESTADOS_TCONFDIMEFORM";
  uOKA_EMP_TDIMESCGERDBMGR_::NomesPlano(*this);
}

void TOKA_EMP_TDIMESCGERREGMGR::Gravar(int prEmpresa, int prReferencia, double prValor, TDAOFactory* prFormula,
                                       int prPeriodo) {
  if (!Active()) CommandText(SelectVazio());
  Append();
  SetCODEMP(prEmpresa);
  SetCODPERIODO(prPeriodo);
  SetREFERENCIA(prReferencia);
  SetNUMCAMPO(prFormula->CampoInteiro("BDNUMCAMPODIME"));
  SetCODQDIME(prFormula->CampoInteiro("BDCODQDIME"));
  SetVALOR(Currency(prValor));
  Post();
}

// ---- per-nature rows

TOKA_EMP_TDIMEGERNATMGR* TOKA_EMP_TDIMEGERNATMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDIMEGERNATMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDIMEGERNAT", prCad, false, false, "", "TBOKA_EMP_TDIMEGERNAT"));
}

void TOKA_EMP_TDIMEGERNATMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULADIME";
  FCampoSequencial = "BDNUMCAMPODIME";
  FTabelaFormula = "OKA_ESTADOS_TCONFDIMEFORM";
  uOKA_EMP_TDIMESCGERDBMGR_::NomesPlano(*this);
}

std::string TOKA_EMP_TDIMEGERNATMGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  return uOKA_EMP_TDIMESCGERDBMGR_::FormulasPasso("OKA_ESTADOS_TCONFDIMEFORM", prConfiguracao, " AND QUADRO.bdcodtipo  in(2,3)",
                       " ORDER BY FORM.BDCODQDIME, FORM.BDNUMITEM");
}

void TOKA_EMP_TDIMEGERNATMGR::SetQuadro() {
  TOKA_EMP_TDIMEGERNAT::SetQuadro();
  SetCODQDIME(FQuadro);
}

// ---- quadro tables

void TOKA_EMP_TDIMEGERQPADRAOMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULADIME";
  FCampoSequencial = "BDNUMCAMPODIME";
  FTabelaFormula = "OKA_ESTADOS_TCONFDIMEFORM";
  uOKA_EMP_TDIMESCGERDBMGR_::NomesPlano(*this);
}

void TOKA_EMP_TDIMEGERQPADRAOMGR::GravarLinha(int prQuadro, int prNumCampo, double prValor) {
  if (!Active()) CommandText(SelectVazio());
  Append();
  SetCODEMP(FEmpAtu);
  SetCODPERIODO(FPerApu + 1);
  SetREFERENCIA(FRefAtu);
  SetNUMCAMPO(prNumCampo);
  SetCODQDIME(prQuadro);
  if (FindField("BDVALOR")) SetVALOR(Currency(prValor));
}

void TOKA_EMP_TDIMEGERQPADRAOMGR::CalculaCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao,
                                                         const std::string& prWhereEmp, TDateTime prDataFim,
                                                         TDateTime prDataIni, TTipoPerApuracao prPerApu,
                                                         int prReferencia, int prEmpresa) {
  FConfAtu = prConfiguracao;
  FEmpAtu = prEmpresa;
  FRefAtu = prReferencia;
  FPerApu = prPerApu;
  FDataIni = prDataIni;
  FDataFim = prDataFim;
  FWhereEmp = prWhereEmp;
  FParser = prParser;
  TSQLMGR* f = prParser->FDAOFormulasSec;
  if (!f->Active()) return;
  for (f->First(); !f->Eof(); f->Next()) {
    FQuadroAtu = f->CampoInteiro("BDCODQDIME");
    FCampoAtu = f->CampoInteiro(FCampoSequencial);
    prParser->SetMensagemErroFormula("Quadro " + std::to_string(FQuadroAtu) + " Campo " + std::to_string(FCampoAtu) +
                                     ": ");
    const Variant v = prParser->Execute(f->CampoTexto(FCampoFormula), FEmpAtu, std::to_string(FRefAtu),
                                        DataBarras(FDataIni), DataBarras(FDataFim), FPerApu, FWhereEmp, "");
    GravaResultCompletaCalculo(prParser, v.IsNull() ? 0.0 : v.AsFloat());
  }
}

std::vector<int> TOKA_EMP_TDIMEGERQPADRAOMGR::LinhasEmpresa(TParserFormulaKVT* prParser, int prEmpresa,
                                                            int prReferencia, const char* prColunaRef) {
  std::vector<int> w;
  TSQLMGR* m = prParser->FDAOMultiLan;
  if (!m || !m->Active() || !m->FindField(prColunaRef)) return w;
  int i = 0;
  for (m->First(); !m->Eof(); m->Next(), ++i)
    if (m->CampoInteiro("BDCODEMP") == prEmpresa && m->CampoInteiro(prColunaRef) == prReferencia) w.push_back(i);
  return w;
}

TOKA_EMP_TDIMEGERQ46MGR* TOKA_EMP_TDIMEGERQ46MGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDIMEGERQ46MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDIMEGERQ46", prCad, false, false, "", "TBOKA_EMP_TDIMEGERQ46"));
}

void TOKA_EMP_TDIMEGERQ46MGR::SetNomeCampoTabela() {
  TOKA_EMP_TDIMEGERQPADRAOMGR::SetNomeCampoTabela();
  FCampoFormula = "BDFORMULADIMEQ46";
  FCampoSequencial = "BDNUMCAMPODIMEQ46";
  FTabelaFormula = "OKA_ESTADOS_TCONFDIMEFQ46";
}

std::string TOKA_EMP_TDIMEGERQ46MGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  return uOKA_EMP_TDIMESCGERDBMGR_::FormulasPasso("OKA_ESTADOS_TCONFDIMEFQ46", prConfiguracao, "", " ORDER BY FORM.BDNUMCAMPODIMEQ46");
}

void TOKA_EMP_TDIMEGERQ46MGR::GravaResultCompletaCalculo(TParserFormulaKVT* prParser, double prValor) {
  GravarLinha(FQuadroAtu, FCampoAtu, prValor);
  SetORIGEMDIMEGERQ46(prParser->FDAOFormulasSec->CampoInteiro("BDORIGEMDIMEQ46"));
  Post();
}

TOKA_EMP_TDIMEGERQ47MGR* TOKA_EMP_TDIMEGERQ47MGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDIMEGERQ47MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDIMEGERQ47", prCad, false, false, "", "TBOKA_EMP_TDIMEGERQ47"));
}

std::string TOKA_EMP_TDIMEGERQ47MGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  return uOKA_EMP_TDIMESCGERDBMGR_::FormulasPasso("OKA_ESTADOS_TCONFDIMEFORM", prConfiguracao, " AND QUADRO.bdcodtipo  = 74",
                       " ORDER BY FORM.BDNUMCAMPODIME");
}

void TOKA_EMP_TDIMEGERQ47MGR::GravaResultCompletaCalculo(TParserFormulaKVT* prParser, double /*prValor*/) {
  TSQLMGR* m = prParser->FDAOMultiLan;
  const std::vector<int> wLinhas = LinhasEmpresa(prParser, FEmpAtu, FRefAtu, "bdref");
  for (int l : wLinhas) {
    m->SetRecNo(l + 1);
    GravarLinha(FQuadroAtu, FCampoAtu, uOKA_EMP_TDIMESCGERDBMGR_::ColunaResultado(*m, "BDVALOR").AsFloatDef());
    uOKA_EMP_TDIMESCGERDBMGR_::CodigoOuNulo(FN("BDCODCID"), uOKA_EMP_TDIMESCGERDBMGR_::ColunaResultado(*m, "BDCODCID"));
    uOKA_EMP_TDIMESCGERDBMGR_::CodigoOuNulo(FN("BDCODCIDTOT"), uOKA_EMP_TDIMESCGERDBMGR_::ColunaResultado(*m, "BDCODCIDTOT"));
    FN("BDORDEM").SetAsInteger(0);
    Post();
  }
}

TOKA_EMP_TDIMEGERQ48MGR* TOKA_EMP_TDIMEGERQ48MGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDIMEGERQ48MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDIMEGERQ48", prCad, false, false, "", "TBOKA_EMP_TDIMEGERQ48"));
}

std::string TOKA_EMP_TDIMEGERQ48MGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  TTextoSQL w(" SELECT FORM.*, QUADRO.bdcodtipo, q48.bdcodexp FROM OKA_ESTADOS_TCONFDIMEFORM FORM, "
              "OKA_ESTADOS_TCONFDIMEQ QUADRO, OKA_BASE_TTABATIVQ48 q48  where QUADRO.BDCODQDIME = FORM.bdcodqdime"
              " AND FORM.BDCODCONFDIMESC  = ");
  w << prConfiguracao << " AND FORM.BDCAMPOINATIVO <> 'TRUE' AND QUADRO.bdcodtipo in (76) ORDER BY FORM.BDNUMCAMPODIME";
  return w.Texto();
}

void TOKA_EMP_TDIMEGERQ48MGR::GravaResultCompletaCalculo(TParserFormulaKVT* prParser, double /*prValor*/) {
  TSQLMGR* m = prParser->FDAOMultiLan;
  const std::vector<int> wLinhas = LinhasEmpresa(prParser, FEmpAtu, FRefAtu, "bdref");
  for (int l : wLinhas) {
    m->SetRecNo(l + 1);
    GravarLinha(FQuadroAtu, FCampoAtu, uOKA_EMP_TDIMESCGERDBMGR_::ColunaResultado(*m, "BDVALOR").AsFloatDef());
    uOKA_EMP_TDIMESCGERDBMGR_::CodigoOuNulo(FN("BDCODCID"), uOKA_EMP_TDIMESCGERDBMGR_::ColunaResultado(*m, "BDCODCID"));
    uOKA_EMP_TDIMESCGERDBMGR_::CodigoOuNulo(FN("BDCODCIDTOT"), uOKA_EMP_TDIMESCGERDBMGR_::ColunaResultado(*m, "BDCODCIDTOT"));
    const std::string wAtividade = Trim(uOKA_EMP_TDIMESCGERDBMGR_::ColunaResultado(*m, "BDCODATIVQ48").AsStringDef());
    if (!wAtividade.empty()) FN("BDCODATIVQ48").SetAsInteger(StrToIntDef(wAtividade, 0));
    if (Trim(uOKA_EMP_TDIMESCGERDBMGR_::ColunaResultado(*m, "BDCODEXP").AsStringDef()) == "507") FN("BDTROCAEXP").SetAsString("TRUE");
    FN("BDORDEM").SetAsInteger(0);
    Post();
  }
}

TOKA_EMP_TDIMEGERQ49MGR* TOKA_EMP_TDIMEGERQ49MGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDIMEGERQ49MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDIMEGERQ49", prCad, false, false, "", "TBOKA_EMP_TDIMEGERQ49"));
}

std::string TOKA_EMP_TDIMEGERQ49MGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  return uOKA_EMP_TDIMESCGERDBMGR_::FormulasPasso("OKA_ESTADOS_TCONFDIMEFORM", prConfiguracao, " AND QUADRO.bdcodtipo = 78",
                       " ORDER BY FORM.BDNUMCAMPODIME");
}

void TOKA_EMP_TDIMEGERQ49MGR::GravaPorEstado(TParserFormulaKVT* prParser, const char* prColunaRef,
                                             bool prQuebraReferencia) {
  TSQLMGR* m = prParser->FDAOMultiLan;
  const std::string wCampoValor = prParser->GetCampoRetornoFormula().empty() ? std::string("BDVALOR")
                                                                             : prParser->GetCampoRetornoFormula();
  Currency wTotal, wGrupo;
  bool wAberto = false;
  Variant wUF;
  int wRef = 0;
  auto wFecha = [&] {
    if (!wAberto) return;
    GravarLinha(FQuadroAtu, FCampoAtu, wGrupo.ToDouble());
    uOKA_EMP_TDIMESCGERDBMGR_::CodigoOuNulo(FN("BDCODUF"), wUF);
    FN("BDORDEM").SetAsInteger(0);
    Post();
    wAberto = false;
  };
  for (int l : LinhasEmpresa(prParser, FEmpAtu, FRefAtu, prColunaRef)) {
    m->SetRecNo(l + 1);
    const Variant wEstado = uOKA_EMP_TDIMESCGERDBMGR_::ColunaResultado(*m, "BDCODUF");
    const int wRefLinha = m->CampoInteiro(prColunaRef);
    const bool wMesmo = wAberto && wEstado.AsInt64Def() == wUF.AsInt64Def() && wEstado.IsNull() == wUF.IsNull() &&
                        (!prQuebraReferencia || wRefLinha == wRef);
    if (!wMesmo) {
      wFecha();
      wUF = wEstado;
      wRef = wRefLinha;
      wGrupo = Currency();
      wAberto = true;
    }
    const Currency v = Currency(uOKA_EMP_TDIMESCGERDBMGR_::ColunaResultado(*m, wCampoValor).AsFloatDef());
    wGrupo += v;
    wTotal += v;
  }
  wFecha();
  GravarLinha(FQuadroAtu, FCampoAtu, wTotal.ToDouble());
  FN("BDCODUF").SetAsVariant(Variant());
  FN("BDORDEM").SetAsInteger(0);
  Post();
}

void TOKA_EMP_TDIMEGERQ49MGR::GravaResultCompletaCalculo(TParserFormulaKVT* prParser, double /*prValor*/) {
  GravaPorEstado(prParser, "bdreflan", false);
}

TOKA_EMP_TDIMEGERQ50MGR* TOKA_EMP_TDIMEGERQ50MGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDIMEGERQ50MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDIMEGERQ50", prCad, false, false, "", "TBOKA_EMP_TDIMEGERQ50"));
}

std::string TOKA_EMP_TDIMEGERQ50MGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  return uOKA_EMP_TDIMESCGERDBMGR_::FormulasPasso("OKA_ESTADOS_TCONFDIMEFORM", prConfiguracao, " AND QUADRO.bdcodtipo = 80",
                       " ORDER BY FORM.BDNUMCAMPODIME");
}

void TOKA_EMP_TDIMEGERQ50MGR::GravaResultCompletaCalculo(TParserFormulaKVT* prParser, double /*prValor*/) {
  // The result's rows of the company may span references (a state in two references: two rows).
  TSQLMGR* m = prParser->FDAOMultiLan;
  if (!m || !m->Active() || !m->FindField("BDREFLAN")) {
    GravaPorEstado(prParser, "BDREFLAN", true);
    return;
  }
  const std::string wCampoValor = prParser->GetCampoRetornoFormula().empty() ? std::string("BDVALOR")
                                                                             : prParser->GetCampoRetornoFormula();
  Currency wTotal, wGrupo;
  bool wAberto = false;
  Variant wUF;
  int wRef = 0;
  auto wFecha = [&] {
    if (!wAberto) return;
    GravarLinha(FQuadroAtu, FCampoAtu, wGrupo.ToDouble());
    uOKA_EMP_TDIMESCGERDBMGR_::CodigoOuNulo(FN("BDCODUF"), wUF);
    FN("BDORDEM").SetAsInteger(0);
    Post();
    wAberto = false;
  };
  for (m->First(); !m->Eof(); m->Next()) {
    if (m->CampoInteiro("BDCODEMP") != FEmpAtu) continue;
    const Variant wEstado = uOKA_EMP_TDIMESCGERDBMGR_::ColunaResultado(*m, "BDCODUF");
    const int wRefLinha = m->CampoInteiro("BDREFLAN");
    const bool wMesmo =
        wAberto && wEstado.AsInt64Def() == wUF.AsInt64Def() && wEstado.IsNull() == wUF.IsNull() && wRefLinha == wRef;
    if (!wMesmo) {
      wFecha();
      wUF = wEstado;
      wRef = wRefLinha;
      wGrupo = Currency();
      wAberto = true;
    }
    const Currency v = Currency(uOKA_EMP_TDIMESCGERDBMGR_::ColunaResultado(*m, wCampoValor).AsFloatDef());
    wGrupo += v;
    wTotal += v;
  }
  wFecha();
  GravarLinha(FQuadroAtu, FCampoAtu, wTotal.ToDouble());
  FN("BDCODUF").SetAsVariant(Variant());
  FN("BDORDEM").SetAsInteger(0);
  Post();
}

TOKA_EMP_TDIMEGERVLRQ15MGR* TOKA_EMP_TDIMEGERVLRQ15MGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDIMEGERVLRQ15MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDIMEGERVLRQ15", prCad, false, false, "", "tbOKA_EMP_TDIMEGERVLRQ15"));
}

int TOKA_EMP_TDIMEGERVLRQ15MGR::PeriodoQuadro15(TTipoPerApuracao prPerApu) {
  switch (prPerApu) {
    case taAnual: return 13;
    case taIndefinido: return 12;
    case taDiario: return 14;
    case taSemestral: return 11;
    default: return prPerApu + 1;
  }
}

void TOKA_EMP_TDIMEGERVLRQ15MGR::InsereTabela(int prEmpresa, int prReferencia, TTipoPerApuracao prPerApu) {
  // The literal is quoted: a classification that is not a number never breaks the lookup.
  const Variant q =
      Conexao().ValorSQL("SELECT FIRST 1 BDCODQDIME FROM OKA_ESTADOS_TCONFDIMEQ WHERE BDCLASSIFICACAO = '15.01' "
                         "ORDER BY BDCODQDIME");
  const int wQuadro = q.IsNull() ? 0 : static_cast<int>(q.AsInt64Def());
  TTextoSQL w(
      "SELECT T.BDCODEMP, T.BDREFERENCIA, T.BDCODBENEFTTD AS BDCODBENEFTTDQ15, T.BDVLRBCICMS AS BDVLRBCICMSQ15, "
      "T.BDVLRICMSEXON AS BDVLRICMSEXONQ15, T.BDORDEMFUMDES AS BDORDEMFUMDESQ15, T.BDVLRFUMDES AS BDVLRFUMDESQ15, "
      "T.BDVLRFUMDESDEV AS BDVLRFUMDESDEVQ15, T.BDORDEMFUNSOC AS BDORDEMFUNSOCQ15, T.BDVLRFUNSOC AS BDVLRFUNSOCQ15, "
      "T.BDVLRFUNSOCDEV AS BDVLRFUNSOCDEVQ15, T.BDORDEM AS BDORDEMLANQ15 FROM OKA_EMP_TDIMEGERQ15 T WHERE T.BDCODEMP = ");
  w << prEmpresa << " AND T.BDREFERENCIA =  " << prReferencia << " ORDER BY T.BDORDEM";
  if (!Active()) CommandText(SelectVazio());
  int wCampo = 0;
  for (const auto& l : Conexao().ConsultaSQL(w.Texto())) {
    Append();
    SetNUMCAMPO(++wCampo);
    SetCODPERIODO(PeriodoQuadro15(prPerApu));
    SetCODEMP(prEmpresa);
    SetREFERENCIA(prReferencia);
    SetCODQDIME(wQuadro);
    const char* cColunas[] = {"BDCODBENEFTTD", "BDVLRBCICMS",   "BDVLRICMSEXON", "BDORDEMFUMDES", "BDVLRFUMDES",
                              "BDVLRFUMDESDEV", "BDORDEMFUNSOC", "BDVLRFUNSOC",   "BDVLRFUNSOCDEV", "BDORDEMLANQ15"};
    for (size_t i = 0; i < std::size(cColunas); ++i) {
      const Variant& v = l[i + 2];
      if (v.IsNull()) continue;
      const std::string c = cColunas[i];
      if (c.find("BDVLR") == 0)
        FN(c).SetAsCurrency(Currency(v.AsFloat()));
      else
        FN(c).SetAsInteger(static_cast<int>(v.AsInt64Def()));
    }
    Post();
  }
}

// ---- header and generation

TOKA_EMP_TDIMESCGERMGR* TOKA_EMP_TDIMESCGERMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prProp) {
  auto* w = CriaMgrTabela<TOKA_EMP_TDIMESCGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDIMESCGER", prCad, false, false, "", "TBOKA_EMP_TDIMESCGER"));
  w->Criar_Contabilizacao(100);
  if (!prProp) return w;
  w->SetDAOGIAGERREG(TOKA_EMP_TDIMESCGERREGMGR::CreateMGR(w, prCad));
  w->SetDAOGIAGERNAT(TOKA_EMP_TDIMEGERNATMGR::CreateMGR(w, true));
  w->FDAOQ12 = TOKA_EMP_TDIMEGERQ12MGR::CreateMGR(w, true);
  w->FDAOQ15 = TOKA_EMP_TDIMEGERVLRQ15MGR::CreateMGR(w, true);
  w->FDAOQ46 = TOKA_EMP_TDIMEGERQ46MGR::CreateMGR(w, true);
  w->FDAOQ47 = TOKA_EMP_TDIMEGERQ47MGR::CreateMGR(w, true);
  w->FDAOQ48 = TOKA_EMP_TDIMEGERQ48MGR::CreateMGR(w, true);
  w->FDAOQ49 = TOKA_EMP_TDIMEGERQ49MGR::CreateMGR(w, true);
  w->FDAOQ50 = TOKA_EMP_TDIMEGERQ50MGR::CreateMGR(w, true);
  return w;
}

bool TOKA_EMP_TDIMESCGERMGR::Inicializa() {
  TOKA_EMP_TDIMESCGER::Inicializa();
  FTipoDeclaracao = nullptr;
  FContabilizacao = nullptr;
  FQTDTRAB = 0;
  FRegimeApuracao = 0;
  FFiltroTipos = TTextoSQL();
  return true;
}

int TOKA_EMP_TDIMESCGERMGR::GetTipoDeclaracaoIndice() const {
  return FTipoDeclaracao && FTipoDeclaracao->ItemIndex() > 0 ? FTipoDeclaracao->ItemIndex() : 0;
}

void TOKA_EMP_TDIMESCGERMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULADIME";
  FCampoSequencial = "BDNUMCAMPODIME";
  FCampoConfCadEmp = "BDCODCONFDIMESC";
  FTabelaFormula = "OKA_ESTADOS_TCONFDIMEFORM";
  FTabelaApuracao = "OKA_EMP_TDIMESCGERREG";
  FTabelaGERNAT = "OKA_EMP_TDIMEGERNAT";
  uOKA_EMP_TDIMESCGERDBMGR_::NomesPlano(*this);
  SettabelaOnline("TOL_OKA_EMP_TDIMESCGER");
}

int TOKA_EMP_TDIMESCGERMGR::GetConfiguracaoEmpresa(int prEmpresa) {
  if (FConfiguracao > 0) return FConfiguracao;
  TTextoSQL w("select first 1 P.BDCODCONFDIMESC from OKA_BASE_TEMPPARESTSC P where P.BDCODEMP = ");
  w << prEmpresa << " and P.BDCODCONFDIMESC > 0 order by iif(P.BDREFEMP <= " << FRefIni
    << ", 0, 1), iif(P.BDREFEMP <= " << FRefIni << ", -P.BDREFEMP, P.BDREFEMP)";
  Variant v = Conexao().ValorSQL(w.Texto());
  int wPlano = v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
  if (wPlano <= 0) wPlano = GetConfiguracaoCadastroEmpresa(prEmpresa);
  return wPlano > 0 ? wPlano : cPlanoPadrao;
}

bool TOKA_EMP_TDIMESCGERMGR::GetValidaEmpresa(int /*prEmpresa*/) { return GetSiglaUF() == "SC"; }

std::string TOKA_EMP_TDIMESCGERMGR::SQLFormulasPrincipais(int prPlano, int prReferencia, const TTextoSQL& prFiltro) {
  TTextoSQL w(
      "select BDCODCONFDIMESC, BDCODQDIME, BDNUMCAMPODIME, BDDESCFORMDIME, BDCAMPOINATIVO, BDFORMULADIME, BDNUMITEM, "
      "BDCODITEMONLINE, BDREADONLY, BDTRIMESTRALREF, BDCODTIPO, BDCLASSIFICACAO, BDCODQDIMEPRINC, BDCLASSINUMITEM "
      "from (select FORM.BDCODCONFDIMESC, FORM.BDCODQDIME, FORM.BDNUMCAMPODIME, FORM.BDDESCFORMDIME, "
      "FORM.BDCAMPOINATIVO, FN_DIME_FORMULA(FORM.BDFORMULADIME, ");
  w << prReferencia
    << ", QUADRO.BDCLASSIFICACAO || ',' || FORM.BDNUMITEM) BDFORMULADIME, FORM.BDNUMITEM, "
       "FORM.BDCODITEMONLINE, FORM.BDREADONLY, FORM.BDTRIMESTRALREF, QUADRO.BDCODTIPO, QUADRO.BDCLASSIFICACAO, "
       "QUADRO.BDCODQDIMEPRINC, QUADRO.BDCLASSIFICACAO || ',' || FORM.BDNUMITEM BDCLASSINUMITEM "
       "from OKA_ESTADOS_TCONFDIMEFORM FORM join OKA_ESTADOS_TCONFDIMEQ QUADRO on (QUADRO.BDCODQDIME = FORM.BDCODQDIME) "
       "where FORM.BDCODCONFDIMESC = "
    << prPlano
    << ") F where ((bdcodtipo is NULL) OR (bdcodtipo = -1) or (bdcodtipo >= 4)) and coalesce(bdcodtipo, -1) not in "
       "(72, 48, 78, 80, 74, 76)";
  if (prReferencia < 202303) w << " and coalesce(BDCLASSINUMITEM, '') <> '11.03,116'";
  if (prReferencia < 202405) w << " and coalesce(BDCLASSINUMITEM, '') not in ('11.02,74', '11.06,899')";
  w << prFiltro << " order by BDCODQDIME, BDNUMCAMPODIME";
  return w.Texto();
}

TTextoSQL TOKA_EMP_TDIMESCGERMGR::FiltroTiposQuadro(int prReferencia, int prReferenciaFinal, int prTipoDeclaracao,
                                                      int prRegimeApuracao, int prFormaTributacao) {
  const int wMes = prReferencia % 100;
  const bool wFinal = prReferencia == prReferenciaFinal;
  TTextoSQL w;
  auto e = [&](TTextoSQL::TTrecho c) { w << " AND " << c; };
  if (wMes != 6 && wMes != 12 && prRegimeApuracao == 2)
    e("((bdcodtipo <> 31) and (bdcodtipo <> 32) and (bdcodtipo <> 33) and (bdcodtipo <> 34) and (bdcodtipo <> 35) "
      "and (bdcodtipo <> 36) and (bdcodtipo <> 37))");
  const bool wAnualAntecipada =
      (wMes < 6 && wFinal && prTipoDeclaracao == 1) || (wMes == 12 && wFinal && prTipoDeclaracao == 3);
  if (wMes != 6 && !wAnualAntecipada) {
    e("((bdcodtipo <> 85) and (bdcodtipo <> 86) and (bdcodtipo <> 87) and (bdcodtipo <> 105) and (bdcodtipo <> 106))");
    e("((bdcodtipo < 99) or (bdcodtipo > 104))");
    e("((bdcodtipo <> 405) and (bdcodtipo <> 406))");
  }
  if (prReferencia >= 202303)
    e("((bdcodtipo <> 293) and (bdcodtipo <> 294) and (bdcodtipo <> 295) and (bdcodtipo <> 296) and (bdcodtipo <> 297) "
      "and (bdcodtipo <> 298))");
  if (!(prTipoDeclaracao == 1 && wFinal && prReferenciaFinal < 202201)) {
    e("((bdcodtipo <> 88) and (bdcodtipo <> 89) and (bdcodtipo <> 90) and (bdcodtipo <> 113) and (bdcodtipo <> 114))");
    e("((bdcodtipo < 107) or (bdcodtipo > 112))");
  }
  if (!(prReferenciaFinal >= 202306 && prFormaTributacao == 2)) e("((bdcodtipo <> 405) and (bdcodtipo <> 406))");
  return w;
}

void TOKA_EMP_TDIMESCGERMGR::SetCarregaFormulas() {
  FParser->FDAOFormulas->CommandText(SQLFormulasPrincipais(FConfAtu, FRefAtu > 0 ? FRefAtu : FRefIni, FFiltroTipos));
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
  TOKA_EMP_TDIMESCGER::SetCarregaFormulas();
}

void TOKA_EMP_TDIMESCGERMGR::CalculaValoresIniciais() {
  TTextoSQL c("select BDQTDTRABATIVDIMESC, BDCODREGAPU, BDCREDITOPRESUMIDO from OKA_ESTADOS_TCONFDIMESC where "
              "BDCODCONFDIMESC = ");
  c << FConfAtu;
  const auto wPlano = Conexao().ConsultaSQL(c.Texto());
  std::string wFormulaTrab;
  bool wCreditoPresumido = false;
  FRegimeApuracao = 0;
  if (!wPlano.empty()) {
    wFormulaTrab = Trim(wPlano[0][0].AsStringDef());
    FRegimeApuracao = static_cast<int>(wPlano[0][1].AsInt64Def());
    wCreditoPresumido = UpperCase(Trim(wPlano[0][2].AsStringDef())) == "TRUE";
  }
  FQTDTRAB = 0;
  if (!wFormulaTrab.empty()) {
    FParser->SetMensagemErroFormula("Número de trabalhadores: ");
    const int wRefFim = FRefFim > 0 ? FRefFim : FRefIni;
    const TDateTime wFim(static_cast<double>(static_cast<int>(EndOfTheMonth(EncodeDate(wRefFim / 100, wRefFim % 100, 1)).Value)));
    const Variant v = FParser->Execute(wFormulaTrab, FEmpAtu, std::to_string(FRefAtu),
                                       DataBarras(EncodeDate(FRefIni / 100, FRefIni % 100, 1)), DataBarras(wFim),
                                       taMensal, FWhereEmp, "");
    FQTDTRAB = v.IsNull() ? 0 : static_cast<int>(v.AsFloat());
  }
  TTextoSQL t("select first 1 BDFORMATRIBUTACAO from SP_CONSULTAEMPRESAS_SIS(");
  t << FRefAtu << ", " << FEmpAtu << ", null)";
  const Variant wForma = Conexao().ValorSQL(t.Texto());
  FFiltroTipos = FiltroTiposQuadro(FRefAtu, FRefFim > 0 ? FRefFim : FRefIni, GetTipoDeclaracaoIndice(),
                                   FRegimeApuracao, wForma.IsNull() ? 0 : static_cast<int>(wForma.AsInt64Def()));
  FParser->FDAOFormulas->CommandText(SQLFormulasPrincipais(FConfAtu, FRefAtu, FFiltroTipos));
  TOKA_EMP_TDIMESCGER::CalculaValoresIniciais();
  FDAOGIAGERREG->SetCreditoPresumido(wCreditoPresumido);
}

void TOKA_EMP_TDIMESCGERMGR::Gravar() {
  TOKA_EMP_TDIMESCGER::Gravar();
  SetQTDTRABATIVDIMESCGER(FQTDTRAB);
  if (FContador) {
    const int wContador = StrToIntDef(Trim(FContador->Text()), 0);
    if (wContador > 0) SetCODCONT(wContador);
  }
  SetINDTPDECLARACAO(GetTipoDeclaracaoIndice());
}

void TOKA_EMP_TDIMESCGERMGR::CalculaPrincipal() {
  TSQLMGR* f = FParser->FDAOFormulas;
  for (f->First(); !f->Eof(); f->Next()) {
    FNumCampo = f->CampoInteiro(FCampoSequencial);
    const int wQuadro = f->CampoInteiro("BDCODQDIME");
    FParser->SetMensagemErroFormula("Quadro " + std::to_string(wQuadro) + " Campo " + std::to_string(FNumCampo) +
                                    ": ");
    FValCampo = GetCalculaOutroPeriodo()
                    ? GetCalculaPeriodo()
                    : AvaliaFormula(f->CampoTexto(FCampoFormula), wQuadro, FPerApu, FDataIni, FDataFim, FRefAtu);
    GravaResult();
  }
  VerificaParticipantesSemCidade();
}

bool TOKA_EMP_TDIMESCGERMGR::GetCalculaOutroPeriodo() const {
  TSQLMGR* f = FParser->FDAOFormulas;
  if (UpperCase(Trim(f->CampoTexto("BDTRIMESTRALREF"))) == "TRUE") return true;
  return GetTipoDeclaracaoIndice() == 0 && f->CampoInteiro("BDCODTIPO") == 87;
}

double TOKA_EMP_TDIMESCGERMGR::GetCalculaPeriodo() {
  TSQLMGR* f = FParser->FDAOFormulas;
  const std::string wFormula = f->CampoTexto(FCampoFormula);
  const int wQuadro = f->CampoInteiro("BDCODQDIME");
  if (UpperCase(Trim(f->CampoTexto("BDTRIMESTRALREF"))) == "TRUE") {
    const int wRefIni = IncRef(FRefAtu, -2);
    return AvaliaFormula(wFormula, wQuadro, taTrimestral, RefToFirstDay(wRefIni), FDataFim, wRefIni);
  }
  const int wAno = YearOf(FDataIni) - 1;
  return AvaliaFormula(wFormula, wQuadro, taAnual, EncodeDate(wAno, 1, 1), EncodeDate(wAno, 12, 31), wAno * 100 + 12);
}

std::string TOKA_EMP_TDIMESCGERMGR::getFWhereEmp(int prQuadro, int prEmpresa) {
  static constexpr int cQuadrosMatriz[] = {91, 92, 93, 94, 95, 96, 98, 100, 102, 104, 106, 126};
  const bool wMatriz = std::find(std::begin(cQuadrosMatriz), std::end(cQuadrosMatriz), prQuadro) !=
                       std::end(cQuadrosMatriz);
  if (!wMatriz || Trim(FWhereEmp).empty()) return "bdcodemp = " + std::to_string(prEmpresa);
  TTextoSQL w("select emp.BDCODEMP, (select first 1 P.BDDETFILIAL from SP_TEMPPARESTSC(emp.BDCODEMP, ");
  w << (FRefIni > 0 ? FRefIni : FRefAtu) << ") P) from TEMPRESAS emp where emp.BDCODEMP = " << prEmpresa
    << " or emp.BDCODMATRIZ = " << prEmpresa << " order by emp.BDCODEMP";
  std::string wLista;
  for (const auto& l : Conexao().ConsultaSQL(w.Texto())) {
    const int wEmp = static_cast<int>(l[0].AsInt64Def());
    if ((prQuadro == 98 || prQuadro == 106) && wEmp != prEmpresa && UpperCase(Trim(l[1].AsStringDef())) == "TRUE")
      continue;
    if (!wLista.empty()) wLista += ",";
    wLista += std::to_string(wEmp);
  }
  return wLista.empty() ? std::string() : "bdcodemp in (" + wLista + ")";
}

double TOKA_EMP_TDIMESCGERMGR::AvaliaFormula(const std::string& prFormula, int prQuadro, TTipoPerApuracao prPerApu,
                                              TDateTime prIni, TDateTime prFim, int prReferencia) {
  const std::string wFiltro = getFWhereEmp(prQuadro, FEmpAtu);
  // A filter naming more than the company sums the head office with the branches it keeps.
  const bool wAntes = FParser->GetMatrizFilial();
  const bool wSoma = wFiltro.find(',') != std::string::npos;
  if (wSoma) FParser->SetMatrizFilial(true);
  Variant v;
  try {
    v = FParser->Execute(prFormula, FEmpAtu, std::to_string(prReferencia), DataBarras(prIni), DataBarras(prFim),
                         prPerApu, wFiltro, "");
  } catch (...) {
    FParser->SetMatrizFilial(wAntes);
    throw;
  }
  FParser->SetMatrizFilial(wAntes);
  return v.IsNull() ? 0.0 : v.AsFloat();
}

void TOKA_EMP_TDIMESCGERMGR::VerificaParticipantesSemCidade() {
  if (!FInconsistencia) return;
  auto wOnde = [&](TTextoSQL& w) {
    w << " where BDCODEMP = " << FEmpAtu << " and (bdreflan between " << FRefAtu << " and " << FRefAtu << ") ";
  };
  TTextoSQL w("select BASE.BDCODTER from (select BDCODTER from OKA_EMP_TMOVENT ");
  wOnde(w);
  w << " group by BDCODTER union all select BDCODTER from OKA_EMP_TMOVSAI ";
  wOnde(w);
  w << " group by BDCODTER) BASE LEFT OUTER JOIN VW_TTERCEIRO TERREF ON (TERREF.BDCODTER = BASE.BDCODTER) "
       "where (TERREF.BDCODCID is null) and BASE.BDCODTER is not null group by BASE.BDCODTER";
  for (const auto& l : Conexao().ConsultaSQL(w.Texto()))
    FInconsistencia->Add_Informativo("Participante: " + std::to_string(l[0].AsInt64Def()) + ". Cidade não informada!");
}

void TOKA_EMP_TDIMESCGERMGR::CompletaCalculo() {
  // The posting links first: a plan without them keeps nothing of this reference.
  bool wSemVinculo = false;
  if (!GetRollBackExecucao()) {
    SetVerificacaoVinculoTotalizacao("DIME", tcoAPUICMS);
    bool wEntradas = false, wSaidas = false;
    for (FdaoGetItem->First(); !FdaoGetItem->Eof(); FdaoGetItem->Next()) {
      const int i = FdaoGetItem->CampoInteiro("BDCODITEMONLINE");
      wEntradas = wEntradas || i == 61;
      wSaidas = wSaidas || i == 62;
    }
    CompletaVerificacaoVinculoTotalizacao();
    if (!wEntradas && FInconsistencia)
      FInconsistencia->Add_Erro("Falta informar o vínculo de contabilização para as entradas!");
    if (!wSaidas && FInconsistencia)
      FInconsistencia->Add_Erro("Falta informar o vínculo de contabilização para as saídas!");
    wSemVinculo = !wEntradas || !wSaidas;
    if (wSemVinculo && GetContabilizacao()) GetContabilizacao()->SetRollBackExecucao(true);
  }
  TOKA_EMP_TDIMESCGER::CompletaCalculo();
  if (wSemVinculo) ExcluiApuracaoAnterior();
}

void TOKA_EMP_TDIMESCGERMGR::CalculaQuadrosAdicionais() {
  TParserFormulaKVT* p = FParser;
  FDAOQ12->CopiaEstado(*this, 0, 0.0);
  FDAOQ12->SetCarregaFormulasCompletaCalculo(p, FConfAtu, true, 0);
  FDAOQ12->CalculaCompletaCalculo(p, FConfAtu, FWhereEmp, FDataFim, FDataIni, FPerApu, FRefAtu, FEmpAtu);
  FDAOQ12->LancaOnline(FEmpAtu, FRefAtu, FPerApu + 1);
  FDAOQ15->CopiaEstado(*this, 0, 0.0);
  FDAOQ15->InsereTabela(FEmpAtu, FRefAtu, FPerApu);
  TOKA_EMP_TDIMEGERQPADRAOMGR* wPassos[] = {FDAOQ46, FDAOQ47, FDAOQ48, FDAOQ49, FDAOQ50};
  for (TOKA_EMP_TDIMEGERQPADRAOMGR* q : wPassos) {
    q->CopiaEstado(*this, 0, 0.0);
    q->SetCarregaFormulasCompletaCalculo(p, FConfAtu, true, 0);
    q->CalculaCompletaCalculo(p, FConfAtu, FWhereEmp, FDataFim, FDataIni, FPerApu, FRefAtu, FEmpAtu);
  }
  // The main formulas keep their own names for a later reference.
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
}

void TOKA_EMP_TDIMESCGERMGR::ContabilizaTotCFOP(bool prCarregarContas) {
  if (!FReContabiliza) ExecutaPassoNaturezas();
  FCODQENT = 2;
  FNUMCAMPOENT = 3;
  FCODQSAI = 3;
  FNUMCAMPOSAI = 8;
  struct TCampoDifal {
    const char* Formula;
    const char* Classificacao;
    int* Campo;
  };
  const TCampoDifal cCampos[] = {{"FCPUFDESTNATENT()", "01.01", &FFCPDESTENT},
                                 {"DIFALUFDESTNATENT()", "01.01", &FDIFALDESTENT},
                                 {"DIFALUFREMNATENT()", "01.01", &FDIFALREMENT},
                                 {"FCPUFDESTNATSAI()", "01.02", &FFCPDESTSAI},
                                 {"DIFALUFDESTNATSAI()", "01.02", &FDIFALDESTSAI},
                                 {"DIFALUFREMNATSAI()", "01.02", &FDIFALREMSAI}};
  for (const TCampoDifal& c : cCampos) {
    TTextoSQL w("select first 1 BDNUMCAMPODIME from oka_estados_tconfdimeform F LEFT OUTER JOIN OKA_ESTADOS_TCONFDIMEQ "
                "Q ON(F.BDCODQDIME = Q.BDCODQDIME)  where BDFORMULADIME = ");
    w.Literal(c.Formula) << " and Q.BDCLASSIFICACAO = ";
    w.Literal(c.Classificacao) << " and BDCODCONFDIMESC = " << FConfAtu;
    const Variant v = Conexao().ValorSQL(w.Texto());
    if (!v.IsNull()) *c.Campo = static_cast<int>(v.AsInt64Def());
  }
  TOKA_EMP_TDIMESCGER::ContabilizaTotCFOP(prCarregarContas);
}

}  // namespace escrita
