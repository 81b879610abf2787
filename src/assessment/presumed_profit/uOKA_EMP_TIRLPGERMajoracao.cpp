// The increase of the presumption percentages above the quarterly revenue limit (from 202601, the
// quarterly kind only): the group revenues kept while a quadro's fields are evaluated, the new
// presumed base split within the limit and in the excess, the revenue row of the quadro with the
// limit left over carried to the next quarter, the additional deduction, and the difference of the
// base carried into the run's later formulas.

#include "assessment/presumed_profit/uOKA_EMP_TIRLPGERDBMGR.h"

#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TIRLPGERMajoracao_ {

// Normal and increased presumption of each group (1.6, 8, 12, 16, 32 %), in percent.
constexpr long double cNormal[5] = {1.6L, 8.0L, 12.0L, 16.0L, 32.0L};
constexpr long double cMajorado[5] = {1.76L, 8.8L, 13.2L, 17.6L, 35.2L};

double Arredonda2(long double prValor) { return TNumeric_KVT::GetArredonda(static_cast<double>(prValor), 2); }

Currency Moeda(long double prValor) { return Currency(static_cast<double>(prValor)); }

}  // namespace uOKA_EMP_TIRLPGERMajoracao_

void TOKA_EMP_TIRLPGERMGR::InserirValorNaFormula(const std::string& prFormula, const std::string& prBase,
                                                 std::string& prResultado, Currency prValor) {
  prResultado = prFormula;
  if (prBase.empty()) return;
  const std::string wInserir = " + Arredonda(" + prValor.ToString('.') + " ,2)";
  size_t p = prResultado.find(prBase);
  while (p != std::string::npos) {
    const size_t wFim = p + prBase.size();
    prResultado.insert(wFim, wInserir);
    // The search resumes after the whole inserted text, so a base found in it is not found again.
    p = prResultado.find(prBase, wFim + wInserir.size());
  }
}

void TOKA_EMP_TIRLPGERMGR::AjustesFormulas() {
  if (FPerApu != taTrimestral) return;
  Recalculo();
  TSQLMGR* f = FParser->FDAOFormulas;
  const int wPapel = f->CampoInteiro("BDNUMITEMMAJO");
  const bool wIRPJ = f->CampoInteiro("BDCODIMPOSTO") == 1;
  // Only a field that has just recalculated its base carries a difference into later formulas (IRPJ
  // role 5, CSLL role 3).
  const bool wBase = (wIRPJ && wPapel == 5) || (!wIRPJ && wPapel == 3);
  if (!wBase || FDiferenca <= 0 || FRefAtu < 202601) return;
  const std::string wBaseTexto = FFormulasExecucao.at(FLinhaAtual);
  const Currency wDiferenca = uOKA_EMP_TIRLPGERMajoracao_::Moeda(FDiferenca);
  for (size_t i = FLinhaAtual; i < FFormulasExecucao.size(); ++i) {
    std::string wNova;
    InserirValorNaFormula(FFormulasExecucao[i], wBaseTexto, wNova, wDiferenca);
    FFormulasExecucao[i] = wNova;
  }
}

void TOKA_EMP_TIRLPGERMGR::Recalculo() {
  if (FRefAtu < 202601) return;
  TSQLMGR* f = FParser->FDAOFormulas;
  if (f->FN("BDNUMITEMMAJO").IsNull()) return;
  const int wPapel = f->CampoInteiro("BDNUMITEMMAJO");
  const bool wIRPJ = f->CampoInteiro("BDCODIMPOSTO") == 1;
  TOKA_EMP_TIRLPGERREGRECEITASMGR& r = *FOKA_EMP_TIRLPGERREGRECEITASMGR;
  auto wBase = [&] {
    FDiferenca = FValCampo;
    FValCampo = static_cast<double>(GetCalculaBaseNova());
    FDiferenca = FValCampo - FDiferenca;
  };
  if (wIRPJ) {
    switch (wPapel) {
      case 1: FReceitas[0] = FValCampo; break;
      case 2: FReceitas[1] = FValCampo; break;
      case 3: FReceitas[3] = FValCampo; break;
      case 4: FReceitas[4] = FValCampo; break;
      case 5: wBase(); break;
      case 9:
        r.SetValorIRPJ(Currency(FValCampo));
        r.GravaReg();
        break;
      case 11:
        r.SetValorAdicional(Currency(FValCampo));
        r.GravaReg();
        break;
      case 13: {
        const long double wDeducao = GetCalculaDeducaoAdicional();
        FValCampo += static_cast<double>(wDeducao);
        FDiferenca = wDeducao;
        FDeducaoTotal = FValCampo;
        break;
      }
      case 16: FValCampo -= static_cast<double>(FDeducaoTotal); break;
      default: break;
    }
  } else {
    switch (wPapel) {
      case 1: FReceitas[2] = FValCampo; break;
      case 2: FReceitas[4] = FValCampo; break;
      case 3: wBase(); break;
      case 7:
        r.SetValorIRPJ(Currency(FValCampo));
        r.GravaReg();
        break;
      case 10: FValCampo -= static_cast<double>(GetCalculaDeducaoAdicional()); break;
      default: break;
    }
  }
}

void TOKA_EMP_TIRLPGERMGR::GetApuracaoAnterior(int prTrimestre, int prRefAnterior) {
  TTextoSQL w("select ");
  if (prTrimestre < 1) w << "first 0 ";
  w << "R.*, L.BDVALORLIMITEANUALIRPJ, L.BDVALORLIMITEANUALCSLL, L.BDVALORLIMITETRIMESTRALIRPJ, "
       "L.BDVALORLIMITETRIMESTRALCSLL from OKA_EMP_TIRLPGERREGRECEITAS R left join OKA_BASE_TLIMITERECEITAIRLP L on "
       "(L.BDCODLIMITE = R.BDCODLIMITE) where R.BDCODEMP = "
    << FEmpAtu << " and R.BDCODPERIODO = " << (FPerApu + 1) << " and R.BDTRIMESTRE = " << prTrimestre
    << " and R.BDREFERENCIA = " << prRefAnterior << " and R.BDCODQIRLP = "
    << FParser->FDAOFormulas->CampoInteiro("BDCODQIRLP");
  FDaoDadosRecalculo->CommandText(w.Texto());
}

long double TOKA_EMP_TIRLPGERMGR::GetCalculaBaseNova() {
  using namespace uOKA_EMP_TIRLPGERMajoracao_;
  TSQLMGR* f = FParser->FDAOFormulas;
  TOKA_EMP_TIRLPGERREGRECEITASMGR& r = *FOKA_EMP_TIRLPGERREGRECEITASMGR;
  long double wResultado = FValCampo;
  long double wExcedente = 0;
  const int wAno = FRefAtu / 100, wMes = FRefAtu % 100;
  const int wRefAnterior = wMes <= 3 ? 0 : wAno * 100 + (wMes <= 6 ? 3 : wMes <= 9 ? 6 : 9);
  const int wTrimestre = wMes <= 3 ? 1 : wMes <= 6 ? 2 : wMes <= 9 ? 3 : 4;
  r.SetGravaRegistro(false);
  const bool wIRPJ = f->CampoInteiro("BDCODIMPOSTO") == 1;
  const bool wPula = !wIRPJ && wTrimestre == 1 && wAno == 2026;
  GetApuracaoAnterior(wTrimestre - 1, wRefAnterior);
  const bool wTemAnterior = !FDaoDadosRecalculo->Eof();
  auto wAnterior = [&](const char* prColuna) -> long double {
    return wTemAnterior ? FDaoDadosRecalculo->CampoMoeda(prColuna).ToDouble() : 0.0L;
  };
  // The limits row in force at the reference (read again when the reference changes).
  if (!FDaoLimites->Active() || FRefLimites != FRefAtu) {
    TTextoSQL l("select first 1 * from OKA_BASE_TLIMITERECEITAIRLP where BDREFERENCIA <= ");
    l << FRefAtu << " order by BDREFERENCIA desc";
    FDaoLimites->CommandText(l.Texto());
    FRefLimites = FRefAtu;
  }
  const bool wTemLimite = !FDaoLimites->Eof();
  const long double wLimiteTrimestral =
      wTemLimite ? FDaoLimites->CampoMoeda(wIRPJ ? "BDVALORLIMITETRIMESTRALIRPJ" : "BDVALORLIMITETRIMESTRALCSLL")
                       .ToDouble()
                 : 0.0L;
  long double wLimite = wLimiteTrimestral + wAnterior("BDRECEITAINFERIOR");
  if (!FDataIniAtividade.IsEmpty() && YearOf(FDataIniAtividade) >= wAno &&
      YearOf(FDataIniAtividade) * 100 + MonthOf(FDataIniAtividade) > FRefAtu)
    wLimite -= wLimiteTrimestral;
  long double S = 0;
  for (long double v : FReceitas) S += v;
  long double wSobra = wLimite - S;
  long double wAcumulada = wAnterior("BDRECEITAACUMULADA") + S;
  if (wPula) wSobra = wAcumulada = 0;
  Currency wBases[10];
  if (S <= wLimite || wPula) {
    for (int i = 0; i < 5; ++i) wBases[i] = Moeda(FReceitas[i]);
  } else {
    wExcedente = S - wLimite;
    wResultado = 0;
    for (int i = 0; i < 5; ++i) {
      const long double wDentro = wLimite * 100 / S * FReceitas[i] / 100;
      const long double wFora = wExcedente * 100 / S * FReceitas[i] / 100;
      wBases[i] = Moeda(wDentro);
      wBases[i + 5] = Moeda(wFora);
      wResultado += Arredonda2(wDentro * cNormal[i] / 100) + Arredonda2(wFora * cMajorado[i] / 100);
    }
  }
  r.SetBase_1_6(wBases[0]);
  r.SetBase_8(wBases[1]);
  r.SetBase_12(wBases[2]);
  r.SetBase_16(wBases[3]);
  r.SetBase_32(wBases[4]);
  r.SetBase_1_76(wBases[5]);
  r.SetBase_8_8(wBases[6]);
  r.SetBase_13_2(wBases[7]);
  r.SetBase_17_6(wBases[8]);
  r.SetBase_35_2(wBases[9]);
  r.SetExcedenteTrimestre(Moeda(wExcedente));
  r.SetTrimestre(wTrimestre);
  r.SetCodemp(FEmpAtu);
  r.SetReceitaTrimestre(Moeda(S));
  r.FCodQIRLP = f->CampoInteiro("BDCODQIRLP");
  r.SetBcGeral(Moeda(wResultado));
  r.SetRef(FRefAtu);
  r.SetCodLimite(wTemLimite ? FDaoLimites->CampoInteiro("BDCODLIMITE") : 0);
  r.SetReceitaInferior(Moeda(wSobra > 0 ? wSobra : 0));
  r.SetReceitaAcumulada(Moeda(wAcumulada));
  r.SetPer(FPerApu + 1);
  r.SetGravaRegistro(true);
  for (long double& v : FReceitas) v = 0;
  return wResultado;
}

long double TOKA_EMP_TIRLPGERMGR::GetCalculaDeducaoAdicional() {
  if (FRefAtu % 100 < 10) return 0;
  TTextoSQL w("select first 1 sum(BDVALORTOTALDEDUCAO) from SP_OKA_APURACAO_IRCSLL(");
  w << FEmpAtu << ", " << FRefAtu / 100 << ", " << FParser->FDAOFormulas->CampoInteiro("BDCODQIRLP") << ", "
    << FOKA_EMP_TIRLPGERREGRECEITASMGR->GetReceitaTrimestre() << ") group by BDCODEMP, BDCODQIRLP";
  const Variant v = Conexao().ValorSQL(w.Texto());
  return v.IsNull() ? 0.0L : v.AsCurrency().ToDouble();
}

}  // namespace escrita
