#include "export/estaduais/uOKA_EMP_TGIARJGERDBMGR.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/dao/ApuracaoPadraoMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TGIARJGERDBMGR_ {

const char* const cColunasItemUF[] = {"BDVLRCONTAB", "BDBASEICMS", "BDVLRICMS", "BDISENTASICMS", "BDOUTRASICMS",
                                      "BDVLRST"};

// UFENT('column') / UFSAI('column'[, 'C' | 'N']): the column of the entry (exit) items of interstate
// CFOPs (2.xxx, 6.xxx) of the company's documents dated in the period, not cancelled, summed per state
// of the participant (its registry version at the reference) under the reference being evaluated; for
// exits 'C' keeps the participants with a state registration, 'N' those without.
TFuncaoFormulaNatureza ItensPorEstado(bool prEntrada) {
  return [prEntrada](const std::vector<Variant>& prArgs, const TContextoFormula& prContexto) {
    const std::string wNome = prEntrada ? "UFENT" : "UFSAI";
    const size_t wMax = prEntrada ? 1 : 2;
    if (prArgs.empty() || prArgs.size() > wMax || prArgs[0].TextPtr() == nullptr)
      throw Exception("Fórmula inválida: " + wNome + " recebe o nome de uma coluna dos itens" +
                      (prEntrada ? "." : " e, se quiser, 'C' (contribuintes) ou 'N' (não contribuintes)."));
    const std::string wColuna = UpperCase(Trim(*prArgs[0].TextPtr()));
    bool wValida = false;
    for (const char* c : cColunasItemUF) wValida = wValida || wColuna == c;
    if (!wValida) throw Exception("Fórmula inválida: coluna " + wColuna + " desconhecida em " + wNome + ".");
    std::string wContribuinte;
    if (prArgs.size() == 2) {
      wContribuinte = prArgs[1].TextPtr() ? UpperCase(Trim(*prArgs[1].TextPtr())) : std::string();
      if (wContribuinte != "C" && wContribuinte != "N")
        throw Exception("Fórmula inválida: " + wNome + " aceita 'C' ou 'N' depois da coluna.");
    }
    const TDateTime wIni = StrToDateDef(prContexto.DataIni, TDateTime()), wFim = StrToDateDef(prContexto.DataFim, TDateTime());
    if (wIni.IsEmpty() || wFim.IsEmpty()) throw Exception("Fórmula inválida: " + wNome + " sem o período da apuração.");
    TTextoSQL w("select M.BDCODEMP, cast(");
    w << StrToIntDef(prContexto.Referencia, 0) << " as integer) as BDREFLAN, cast(T.BDCODUF as integer) as BDCODUF, "
      << "sum(coalesce(I.";
    w.Identificador(wColuna) << ", 0)) as BDVALOR from ";
    if (prEntrada)
      w << "OKA_EMP_TMOVENT M join OKA_EMP_TMOVENTITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) "
           "join VW_TTERCEIRO T on (T.BDCODTER = M.BDCODTER) where coalesce(M.BDDATAENTRADAENT, M.BDDATAEMISSAO) "
           "between ";
    else
      w << "OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) "
           "join VW_TTERCEIRO T on (T.BDCODTER = M.BDCODTER) where coalesce(M.BDDATASAIDA, M.BDDATAEMISSAO) between ";
    w.Data(wIni);
    w << " and ";
    w.Data(wFim);
    w << " and M.BDCODEMP = " << prContexto.Empresa << " and M.BDDATACANC is null and I.BDCODNAT is not null and "
      << "substring(cast(I.BDCODNAT as varchar(12)) from 1 for 1) = ";
    w.Literal(prEntrada ? "2" : "6");
    if (wContribuinte == "C") w << " and coalesce(trim(T.BDIETER), '') not in ('', 'ISENTO')";
    if (wContribuinte == "N") w << " and coalesce(trim(T.BDIETER), '') in ('', 'ISENTO')";
    w << " group by 1, 2, 3 order by 1, 2, 3";
    return w;
  };
}

bool RegistraFuncoesRJ() {
  TParserFormulaKVT::RegistraFuncaoNatureza("UFENT", ItensPorEstado(true));
  TParserFormulaKVT::RegistraFuncaoNatureza("UFSAI", ItensPorEstado(false));
  return true;
}

void NomesPlanoRJ(TApuracao_Padrao_MGR& prMgr) {
  prMgr.SetCampoConfiguracao("BDCODCONF");
  prMgr.SetCampoQuadro("BDCODQUADRO");
  prMgr.SetTabelaQuadro("OKA_ESTADOS_TCONFGIARJQ");
}

}  // namespace uOKA_EMP_TGIARJGERDBMGR_

TOKA_EMP_TGIARJGERREGMGR* TOKA_EMP_TGIARJGERREGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIARJGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIARJGERREG", prCad, false, false, "", "TBOKA_EMP_TGIARJGERREG"));
}

TOKA_EMP_TGIARJGERNATMGR* TOKA_EMP_TGIARJGERNATMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIARJGERNATMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIARJGERNAT", prCad, false, false, "", "TBOKA_EMP_TGIARJGERNAT"));
}

// ---- per-state quadros

bool TOKA_EMP_TGIARJGERQPADRAOMGR::Inicializa() {
  TOKA_EMP_TGIARJGERQPADRAO::Inicializa();
  FCodigoQuadro = 0;
  return true;
}

void TOKA_EMP_TGIARJGERQPADRAOMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDNUMCAMPO";
  FTabelaFormula = "OKA_ESTADOS_TCONFGIARJFORM";
  uOKA_EMP_TGIARJGERDBMGR_::NomesPlanoRJ(*this);
}

std::string TOKA_EMP_TGIARJGERQPADRAOMGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  TTextoSQL w(
      "select f.*, q.BDCODTIPO from OKA_ESTADOS_TCONFGIARJFORM f join OKA_ESTADOS_TCONFGIARJQ q on (q.BDCODQUADRO = "
      "f.BDCODQUADRO) where f.BDCODCONF = ");
  w << prConfiguracao << " and (f.BDCAMPOINATIVO <> 'TRUE') and (q.BDCODTIPO = " << GetTipoQuadro()
    << ") order by f.BDNUMCAMPO";
  return w.Texto();
}

void TOKA_EMP_TGIARJGERQPADRAOMGR::Gravar(int prUF, Currency prValor) {
  if (!Active()) CommandText(SelectVazio());
  Append();
  SetCODEMP(FEmpAtu);
  SetCODPERIODO(FPerApu + 1);
  SetREFERENCIA(FRefAtu);
  SetNUMCAMPO(FNumCampo);
  SetVALOR(prValor);
  SetCODQUADRO(FCodigoQuadro);
  if (prUF > 0)
    FieldByName("BDCODUF").SetAsInteger(prUF);
  else
    FieldByName("BDCODUF").Clear();
  FieldByName("BDORDEM").SetAsInteger(0);
  Post();
}

void TOKA_EMP_TGIARJGERQPADRAOMGR::CalculaCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao,
                                                          const std::string& prWhereEmp, TDateTime prDtFim,
                                                          TDateTime prDtIni, TTipoPerApuracao prPerApu,
                                                          int prReferencia, int prEmpresa) {
  FConfAtu = prConfiguracao;
  FEmpAtu = prEmpresa;
  FRefAtu = prReferencia;
  FPerApu = prPerApu;
  FDataIni = prDtIni;
  FDataFim = prDtFim;
  FWhereEmp = prWhereEmp;
  SetCarregaFormulasCompletaCalculo(prParser, prConfiguracao, true, 0);
  TSQLMGR* f = prParser->FDAOFormulasSec;
  if (!f->Active()) return;
  for (f->First(); !f->Eof(); f->Next()) {
    const int wQuadro = f->CampoInteiro(FCampoQuadro);
    FNumCampo = f->CampoInteiro(FCampoSequencial);
    SetCodigoQUADRO(wQuadro);
    const std::string wFormula = f->CampoTexto(FCampoFormula);
    prParser->SetMensagemErroFormula("Quadro " + std::to_string(wQuadro) + " Campo " + std::to_string(FNumCampo) +
                                     ": ");
    prParser->Execute(wFormula, FEmpAtu, std::to_string(FRefAtu), DataBarras(FDataIni), DataBarras(FDataFim),
                      FPerApu, FWhereEmp, "");
    // Only the per-state sums and their total are kept; a formula without rows per state has only
    // its total, 0.
    Currency wTotal;
    const std::string wCampo = prParser->GetCampoRetornoFormula();
    if (!Trim(wFormula).empty() && !wCampo.empty()) {
      TSQLMGR* m = prParser->FDAOMultiLan;
      m->First();
      while (!m->Eof() && (m->CampoInteiro("BDCODEMP") != FEmpAtu || m->CampoInteiro("BDREFLAN") != FRefAtu)) m->Next();
      while (!m->Eof() && m->CampoInteiro("BDCODEMP") == FEmpAtu && m->CampoInteiro("BDREFLAN") == FRefAtu) {
        const int wUF = m->CampoInteiro("BDCODUF");
        Currency wSoma;
        // One group: the consecutive rows of the company, reference and state.
        while (!m->Eof() && m->CampoInteiro("BDCODEMP") == FEmpAtu && m->CampoInteiro("BDREFLAN") == FRefAtu &&
               m->CampoInteiro("BDCODUF") == wUF) {
          wSoma += m->CampoMoeda(wCampo);
          m->Next();
        }
        wTotal += wSoma;
        Gravar(wUF, wSoma);
      }
    }
    Gravar(0, wTotal);
  }
}

TOKA_EMP_TGIARJGERQ21MGR* TOKA_EMP_TGIARJGERQ21MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIARJGERQ21MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIARJGERQ21", prCad, false, false, "", "TBOKA_EMP_TGIARJGERQ21"));
}

TOKA_EMP_TGIARJGERQ22MGR* TOKA_EMP_TGIARJGERQ22MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIARJGERQ22MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIARJGERQ22", prCad, false, false, "", "TBOKA_EMP_TGIARJGERQ22"));
}

// ---- header and generation

TOKA_EMP_TGIARJGERMGR* TOKA_EMP_TGIARJGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  static const bool wFuncoes = uOKA_EMP_TGIARJGERDBMGR_::RegistraFuncoesRJ();
  (void)wFuncoes;
  auto* w = CriaMgrTabela<TOKA_EMP_TGIARJGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIARJGER", prCad, false, false, "", "TBOKA_EMP_TGIARJGER"));
  w->Criar_Contabilizacao(100);
  w->SetDAOGIAGERREG(TOKA_EMP_TGIARJGERREGMGR::CreateMgr(w, prCad));
  w->SetDAOGIAGERNAT(TOKA_EMP_TGIARJGERNATMGR::CreateMgr(w, true));
  w->SetDAOQ21(TOKA_EMP_TGIARJGERQ21MGR::CreateMgr(w, true));
  w->SetDAOQ22(TOKA_EMP_TGIARJGERQ22MGR::CreateMgr(w, true));
  return w;
}

int TOKA_EMP_TGIARJGERMGR::GetConfiguracaoEmpresa(int prEmpresa) {
  const int wPlano = TOKA_EMP_TGIAPADRAOGERMGR::GetConfiguracaoEmpresa(prEmpresa);
  return wPlano > 0 ? wPlano : cPlanoPadrao;
}

void TOKA_EMP_TGIARJGERMGR::SetCarregaFormulas() {
  TTextoSQL w(
      " select f.*, q.BDCODTIPO  from OKA_ESTADOS_TCONFGIARJFORM f  join OKA_ESTADOS_TCONFGIARJQ q on (q.BDCODQUADRO "
      "= f.BDCODQUADRO)  where f.BDCODCONF = ");
  w << FConfAtu << "   and f.BDCAMPOINATIVO <> 'TRUE'   and q.BDCODTIPO not in (2,3,332,333) order by f.BDCODQUADRO, "
                   "f.BDNUMCAMPO ";
  CarregaFormulas(w.Texto());
}

void TOKA_EMP_TGIARJGERMGR::CalculaQuadrosAdicionais() {
  if (FDAOQ21) FDAOQ21->CalculaCompletaCalculo(FParser, FConfAtu, FWhereEmp, FDataFim, FDataIni, FPerApu, FRefAtu, FEmpAtu);
  if (FDAOQ22) FDAOQ22->CalculaCompletaCalculo(FParser, FConfAtu, FWhereEmp, FDataFim, FDataIni, FPerApu, FRefAtu, FEmpAtu);
}

void TOKA_EMP_TGIARJGERMGR::ContabilizaTotCFOP(bool prCarregarContas) {
  ContabilizaTotCFOPQuadros(prCarregarContas, 2, 28, 3, 37);
}

TTOL_OKA_EMP_TGIARJGERMGR* TTOL_OKA_EMP_TGIARJGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTOL_OKA_EMP_TGIARJGERMGR>(prOwner, LigacaoTabela("TOL_OKA_EMP_TGIARJGER", prCad));
}

// ---- occurrences

TOKA_EMP_TOCOGIARJMGR* TOKA_EMP_TOCOGIARJMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TOCOGIARJMGR>(prOwner, LigacaoTabela("OKA_EMP_TOCOGIARJ", prCad));
}

void TOKA_EMP_TOCOGIARJMGR::SetTabelasLancamentoOcorrenciasGia() {
  SetTabelaOcorrencia("OKA_EMP_TOCOGIARJ");
  SetTabelaTipoOcorrencia("OKA_BASE_TTAB_TIPOOCO_GIA");
  SetCampoCodigoOco("BDCODTIPOOCOGIA");
}

std::string TOKA_EMP_TOCOGIARJMGR::GetCamposConsultaAux() {
  return " , mov.BDCODSEQOCO, mov.BDCOMP1, mov.BDCOMP2, cod.BDCODEXPOCO, cod.BDDESCRICAO as BDCODEXPOCODESC ";
}

std::string TOKA_EMP_TOCOGIARJMGR::GetJoinTabelasAux() {
  return " join OKA_BASE_TCODOCORJ cod on (cod.BDORDEM = mov.BDCODSEQOCO) ";
}

}  // namespace escrita
