#include "assessment/subassessment/uOKA_EMP_TICMSSPEDGERDBMGR.h"

#include "assessment/adjustments/uTOL_OKA_EMP_TAPUEDB.h"
#include "assessment/subassessment/uFuncoesFormulaApuracao.h"
#include "assessment/subassessment/uOKA_BASE_TCONFICMSSPEDDBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPEDGERREGDBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPEDSTUFDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_EMP_TICMSSPEDGERMGR* TOKA_EMP_TICMSSPEDGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TICMSSPEDGERMGR>(prOwner, LigacaoTabela("OKA_EMP_TICMSSPEDGER", prCad));
  w->Criar_Contabilizacao(100);
  w->FDAOREG = TOKA_EMP_TICMSSPEDGERREGMGR::CreateMgr(w, prCad);
  w->FDAOSTUF = TOKA_EMP_TICMSSPEDSTUFMGR::CreateMgr(w, prCad);
  return w;
}

void TOKA_EMP_TICMSSPEDGERMGR::SetCriaParser() {
  RegistraFuncoesFormulaApuracao();
  TOKA_EMP_TICMSSPEDGER::SetCriaParser();
}

void TOKA_EMP_TICMSSPEDGERMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULAICMSSPED";
  FCampoSequencial = "BDNUMCAMPOICMSSPED";
  FCampoConfiguracao = "BDCODCONFICMSSPED";
  FCampoConfCadEmp = "BDCODCONFICMSSPED";
  FTabelaFormula = "OKA_BASE_TCONFICMSSPEDFORM";
  FCampoQuadro = "BDCODQICMSSPED";
  FTabelaQuadro = "OKA_BASE_TCONFICMSSPEDQ";
  FTabelaApuracao = "OKA_EMP_TICMSSPEDGERREG";
  SettabelaOnline("TOL_OKA_EMP_TICMSSPEDGER");
}

int TOKA_EMP_TICMSSPEDGERMGR::GetConfiguracaoEmpresa(int prEmpresa) { return GetConfiguracaoCadastroEmpresa(prEmpresa); }

bool TOKA_EMP_TICMSSPEDGERMGR::GetValidaEmpresa(int prEmpresa) {
  if (!TOKA_EMP_TICMSSPEDGER::GetValidaEmpresa(prEmpresa)) return false;
  TTextoSQL w("select count(*) from OKA_BASE_TCONFICMSSPED where BDCODCONFICMSSPED = ");
  w << FConfAtu;
  if (FConfAtu > 0 && Conexao().ValorSQL(w.Texto()).AsInt64Def() > 0) return true;
  if (GetInconsistencia())
    GetInconsistencia()->Add_Erro("Empresa " + std::to_string(prEmpresa) +
                                      " sem configuração da apuração do ICMS do Sped Fiscal (ou com uma inexistente): "
                                      "informe-a no cadastro da empresa.");
  return false;
}

std::vector<std::string> TOKA_EMP_TICMSSPEDGERMGR::GetTabelasApuracaoAnterior() {
  std::vector<std::string> w{"OKA_EMP_TICMSSPEDSTUF"};
  for (const std::string& t : TOKA_EMP_TICMSSPEDGER::GetTabelasApuracaoAnterior()) w.push_back(t);
  return w;
}

void TOKA_EMP_TICMSSPEDGERMGR::Gravar() {
  TOKA_EMP_TICMSSPEDGER::Gravar();
  SetCODCONFICMSSPED(FConfAtu);
}

void TOKA_EMP_TICMSSPEDGERMGR::CalculaValoresIniciais() {
  CarregaTiposIntegracao();
  CommandText(SelectVazio());
  Gravar();
  Post();
  TTextoSQL w("select f.*, q.BDCODTIPO from OKA_BASE_TCONFICMSSPEDFORM f join OKA_BASE_TCONFICMSSPEDQ q "
              "on (q.BDCODQICMSSPED = f.BDCODQICMSSPED) where f.BDCODCONFICMSSPED = ");
  w << FConfAtu << " and coalesce(q.BDCODTIPO, 0) not in (" << int(tqsICMSSTPorUF) << ", " << int(tqsDIFALAte201612)
    << ", " << int(tqsDIFALDesde201701) << ", " << int(tqsSubApuracao1920)
    << ") and coalesce(upper(f.BDCAMPOINATIVO), 'FALSE') <> 'TRUE' and (f.BDINIVALIDADE is null or f.BDINIVALIDADE = 0 "
       "or f.BDINIVALIDADE <= "
    << FRefAtu << ") and (f.BDFIMVALIDADE is null or f.BDFIMVALIDADE = 0 or f.BDFIMVALIDADE >= " << FRefAtu
    << ") order by f.BDCODQICMSSPED, f.BDNUMCAMPOICMSSPED";
  TSQLMGR* f = FParser->FDAOFormulas;
  f->CommandText(w.Texto());
  f->First();
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
}

void TOKA_EMP_TICMSSPEDGERMGR::GravaResult() {
  TOKA_EMP_TICMSSPEDGER::GravaResult();
  FDAOREG->GravarReg(FEmpAtu, FRefAtu, FValCampo, *FParser->FDAOFormulas, FPerApu + 1);
}

void TOKA_EMP_TICMSSPEDGERMGR::CompletaCalculo() {
  FParser->FDAOFormulasSec->CommandText(FDAOSTUF->GetFormulasCompCalculo(FConfAtu, tqsICMSSTPorUF, FRefAtu));
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
  FDAOSTUF->CalculaCompletaCalculo(FParser, FConfAtu, FEmpAtu, FRefAtu, FPerApu, FDataIni, FDataFim, FWhereEmp, false);
  GeraObrigacoesAutomaticasApuracao(FEmpAtu, FPerApu + 1, FRefAtu, FConfAtu, GetInconsistencia());
  TOKA_EMP_TICMSSPEDGER::CompletaCalculo();
}

}  // namespace escrita

namespace escrita {

double TOKA_EMP_TICMSSPEDGERMGR::ValorE110(int prEmpresa, int prCodPeriodo, int prReferencia, int prItem) {
  TTextoSQL w("select sum(R.BDVALOR) from OKA_EMP_TICMSSPEDGERREG R join OKA_EMP_TICMSSPEDGER G on G.BDCODEMP = "
              "R.BDCODEMP and G.BDCODPERIODO = R.BDCODPERIODO and G.BDREFERENCIA = R.BDREFERENCIA join "
              "OKA_BASE_TCONFICMSSPEDQ Q on Q.BDCODQICMSSPED = R.BDCODQICMSSPED join OKA_BASE_TCONFICMSSPEDFORM F on "
              "F.BDCODCONFICMSSPED = G.BDCODCONFICMSSPED and F.BDCODQICMSSPED = R.BDCODQICMSSPED and "
              "F.BDNUMCAMPOICMSSPED = R.BDNUMCAMPO where Q.BDCLASSIFICACAO = '01.01' and R.BDCODEMP = ");
  w << prEmpresa << " and R.BDCODPERIODO = " << prCodPeriodo << " and R.BDREFERENCIA = " << prReferencia
    << " and F.BDNUMITEM = " << prItem;
  return TConexaoBanco::Atual().ValorSQL(w.Texto()).AsFloatDef();
}

bool TOKA_EMP_TICMSSPEDGERMGR::OnLine() {
  if (!EmPassoOnLine()) return true;
  if (GetTotalPelaApuracao("BDTIPOINTICMS")) ExecutaContabilizacao(true);
  return true;
}

void TOKA_EMP_TICMSSPEDGERMGR::ExecutaContabilizacao(bool prCarregarContas) {
  FdaoGetItem = TSQLMGR::CreateMgr(this);
  FComplementoInconsitencia.clear();
  auto wItem = [&](int prItem) { return Currency(GetSomaCamposItem(prItem, "ICMSSPED", *FDAOREG)); };
  const bool wPorCFOP = (FTipoIntReContabiliza >= 0 ? FTipoIntReContabiliza : GetTIPOINTICMS()) == 4;
  FDEBITO = wPorCFOP ? Currency() : wItem(62);
  FCREDITO = wPorCFOP ? Currency() : wItem(61);
  FCOMPENSACAO = wItem(63);
  FTotalCreditosGia = wItem(129);
  FTotalDebitosGia = wItem(130);
  FDIFALIQ = wItem(64);
  FICMSST = wItem(218);
  FOUTROSCREDITOS = wItem(216);
  FOUTROSDEBITOS = wItem(217);
  FESTORNOCREDITOS = wItem(669);
  const Currency wValores[] = {FDEBITO,         FCREDITO,       FCOMPENSACAO,     FTotalCreditosGia, FTotalDebitosGia,
                               FDIFALIQ,        FICMSST,        FOUTROSCREDITOS,  FOUTROSDEBITOS,    FESTORNOCREDITOS};
  bool wAlgum = false;
  for (Currency v : wValores) wAlgum = wAlgum || v.Raw() > 0;
  if (prCarregarContas) GetCarregaPlanoDeContabilizacao({"03.002.000000011"}, wAlgum, true, false);
  const TDateTime wData = GetDataLancamentoContabil();
  auto wContas = [&](const char* prNome, TipoLanOnline prTipo, bool prPegar, bool prErro) {
    return GetContas(GetFormulaApuImp(prNome, "ICMSSPED"), prTipo, prPegar, wData, prErro, true, GetSiglaUF());
  };
  const Currency wCreditoLiquido = FCREDITO - FCOMPENSACAO;
  const bool wTotais = FTotalCreditosGia.Raw() > 0 && FTotalDebitosGia.Raw() > 0;
  const Currency wCompensacaoTotais =
      FTotalCreditosGia.Raw() < FTotalDebitosGia.Raw() ? FTotalCreditosGia : FTotalDebitosGia;
  TConf_Online_Lista lSaida = wContas("SAIDA", ttoApuICMSSaidas, FDEBITO.Raw() > 0, true);
  TConf_Online_Lista lEntrada = wContas("ENTRADA", ttoApuICMSEntradas, wCreditoLiquido.Raw() > 0, true);
  TConf_Online_Lista lCompensacao = wContas("COMPENSACAO", ttoApuICMSCompensacao, wTotais, true);
  TConf_Online_Lista lDifal = wContas("DIFALIQ", ttoApuICMSDifAliq, FDIFALIQ.Raw() > 0, true);
  TConf_Online_Lista lST = wContas("ICMSST", ttoApuICMSST, FICMSST.Raw() > 0, false);
  TConf_Online_Lista lOutrosCred = wContas("OUTROSCRED", ttoApuICMSOutrosCreditos, FOUTROSCREDITOS.Raw() > 0, false);
  TConf_Online_Lista lOutrosDeb = wContas("OUTROSDEB", ttoApuICMSOutrosDebitos, FOUTROSDEBITOS.Raw() > 0, false);
  TConf_Online_Lista lEstorno = wContas("ESTORNOCRED", ttoEstornoCredito, FESTORNOCREDITOS.Raw() > 0, false);
  if (!GetRollBackExecucao()) {
    AddLanc(lSaida, FDEBITO, ttoApuICMSSaidas, thvApurICMS_Saida);
    AddLanc(lEntrada, wCreditoLiquido, ttoApuICMSEntradas, thvApurICMS_Entrada);
    if (wTotais) AddLanc(lCompensacao, wCompensacaoTotais, ttoApuICMSCompensacao, thvApurICMS_Compesacao);
    AddLanc(lDifal, FDIFALIQ, ttoApuICMSDifAliq, thvApurICMS_DifAliq);
    AddLanc(lST, FICMSST, ttoApuICMSST, thvApurICMS_ST);
    AddLanc(lOutrosCred, FOUTROSCREDITOS, ttoApuICMSOutrosCreditos, thvApurICMS_OutrosCreditos);
    AddLanc(lOutrosDeb, FOUTROSDEBITOS, ttoApuICMSOutrosDebitos, thvApurICMS_OutrosDebitos);
    AddLanc(lEstorno, FESTORNOCREDITOS, ttoEstornoCredito, thvLancICMS_EstornoCredito);
  }
  CompletaVerificacaoVinculoTotalizacao();
}

bool TOKA_EMP_TICMSSPEDGERMGR::ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo,
                                             int prEmpresa, TInconsistencias_KVT* prInconsistencia) {
  TOKA_EMP_TICMSSPEDGER::ReContabiliza(prDataInicial, prDataFinal, prPlanoNovo, prEmpresa, prInconsistencia);
  TTextoSQL p("select BDTIPOINTICMS from TPLANO_CONF_ONLINE where BDCODPLANOONLINE = ");
  p << prPlanoNovo;
  const int wTipo = static_cast<int>(Conexao().ValorSQL(p.Texto()).AsInt64Def());
  if (wTipo != 1 && wTipo != 4) return true;
  // The company's state, which decides whether a missing account of the SPED titles is reported.
  TTextoSQL u("select first 1 uf.BDSIGLAUF from TEMPRESAS e left join TCIDADE c on (c.BDCODCID = e.BDCODCID) "
              "left join TUF uf on (uf.BDCODUF = coalesce(c.BDCODUF, e.BDCODUF)) where e.BDCODEMP = ");
  u << prEmpresa;
  FSiglaUF = Trim(Conexao().ValorSQL(u.Texto()).AsStringDef());
  FInconsistencia = prInconsistencia;
  FTipoIntReContabiliza = wTipo;
  SetNomeCampoTabela();
  try {
    ReContabilizaCabecalhos(prDataInicial, prDataFinal, prPlanoNovo, prEmpresa, *FDAOREG,
                            [this] { ExecutaContabilizacao(false); });
  } catch (...) {
    FTipoIntReContabiliza = -1;
    FInconsistencia = nullptr;
    throw;
  }
  FTipoIntReContabiliza = -1;
  FInconsistencia = nullptr;
  return true;
}

std::vector<std::string> TOKA_EMP_TICMSSPEDGERMGR::GetScriptDeleteIntermediarios(TDateTime prDataInicial,
                                                                                TDateTime prDataFinal,
                                                                                int /*prPlanoNovo*/, int prEmpresa) {
  SetNomeCampoTabela();
  return GetScriptDeleteVinculosPeriodo(prDataInicial, prDataFinal, prEmpresa);
}

}  // namespace escrita
