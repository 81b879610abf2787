#include "export/federal/uOKA_EMP_TDACONGERDBMGR.h"

#include <algorithm>
#include <cstdio>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TDACONGERDBMGR_ {

std::string MesAno(int prRef) {
  char w[16];
  std::snprintf(w, sizeof w, "%02d/%04d", prRef % 100, prRef / 100);
  return w;
}

// Every occurrence of prDe in prTexto replaced by prPara.
std::string Troca(const std::string& prTexto, const std::string& prDe, const std::string& prPara) {
  if (prDe.empty()) return prTexto;
  std::string w;
  size_t i = 0;
  for (size_t p; (p = prTexto.find(prDe, i)) != std::string::npos; i = p + prDe.size()) {
    w.append(prTexto, i, p - i);
    w += prPara;
  }
  w.append(prTexto, i, std::string::npos);
  return w;
}

// The number of formula columns of a quadro by its classification.
int ColunasQuadro(const std::string& prClassificacao, bool prFichas1424) {
  const std::string c = UpperCase(Trim(prClassificacao));
  if (c == "14" || c == "24") return 1;
  if (prFichas1424) return 3;
  if (c == "15A" || c == "25A") return 1;
  if (c == "15B" || c == "25B") return 2;
  return 3;
}

// The credit rows of fichas 13A/23A of the company and reference being evaluated, left on the
// parser (the rows the fichas 13/23 pass walks).
Variant CodigoCreditoFicha13(const std::vector<Variant>&, const TContextoFormula& prContexto) {
  if (!prContexto.Parser) throw Exception("Função CODIGOCREDITOFICHA13 fora do motor de fórmulas.");
  int wRef = 0;
  const std::string r = Trim(prContexto.Referencia);
  if (!r.empty() && r.size() <= 6 && r.find_first_not_of("0123456789") == std::string::npos) wRef = std::stoi(r);
  TTextoSQL w(
      "select BDCODEMP, BDREFERENCIA, BDCODORCREDDACON, BDCODTPCREDDACON, BDCREDDESC, BDVLRCREDDESC from "
      "OKA_EMP_TF1323A_DACON where BDCODEMP = ");
  w << prContexto.Empresa << " and BDREFERENCIA = " << wRef << " order by BDCHAVEF1323ADACON";
  prContexto.Parser->AbreMultiLan(w, "BDVLRCREDDESC");
  return Variant(static_cast<double>(prContexto.Parser->FDAOMultiLan->RecordCount()));
}

void RegistraFuncoesDacon() {
  static const bool wRegistradas = [] {
    TRegistroFuncoesFormula::Registra("CODIGOCREDITOFICHA13", CodigoCreditoFicha13);
    return true;
  }();
  (void)wRegistradas;
}

double Numero(const Variant& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }

// The formula columns of a DACON formula row.
const char* const cColunasFormula[3] = {"BDFORMULADACON", "BDFORMULADACON2", "BDFORMULADACON3"};

}  // namespace uOKA_EMP_TDACONGERDBMGR_

// ---- cell references

std::string ParentesesDacon(const std::string& prFormula) {
  if (Trim(prFormula).empty()) return "0";
  std::string w = "(" + prFormula + ")";
  if (UpperCase(w).find("BEGIN") != std::string::npos) w = "(" + w + ")";
  return w;
}

void ExpandeReferenciasDacon(std::vector<TFormulaDacon>& prFormulas, bool prFichas1424) {
  using namespace uOKA_EMP_TDACONGERDBMGR_;
  int N = 3;
  bool wPrimeiro = true;
  int wUltimoQuadro = 0;
  for (size_t r = 0; r < prFormulas.size(); ++r) {
    const std::string wItem = Trim(prFormulas[r].Item);
    if (wItem.empty()) continue;
    if (wPrimeiro || prFormulas[r].Quadro != wUltimoQuadro) {
      wPrimeiro = false;
      wUltimoQuadro = prFormulas[r].Quadro;
      N = ColunasQuadro(prFormulas[r].Classificacao, prFichas1424);
    }
    for (int c = 1; c <= N; ++c) {
      const std::string X = ParentesesDacon(prFormulas[r].Formula[c - 1]);
      const std::string wRef = "C(" + prFormulas[r].Classificacao + "," + wItem + "," + std::to_string(c) + ")";
      const std::string wRef2 = (!prFichas1424 && wItem.size() == 1)
                                    ? "C(" + prFormulas[r].Classificacao + ",0" + wItem + "," + std::to_string(c) + ")"
                                    : wRef;
      for (TFormulaDacon& s : prFormulas) {
        if (prFichas1424 && prFormulas[r].TipoCredito != 0 && s.TipoCredito != prFormulas[r].TipoCredito) continue;
        for (int k = 0; k < N; ++k) {
          if (Trim(s.Formula[k]).empty()) continue;
          s.Formula[k] = Troca(Troca(s.Formula[k], wRef, X), wRef2, X);
        }
      }
    }
  }
}

// ---- value rows

TOKA_EMP_TDACONGERREGMGR* TOKA_EMP_TDACONGERREGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDACONGERREGMGR>(prOwner, LigacaoTabela("OKA_EMP_TDACONGERREG", prCad));
}

void TOKA_EMP_TDACONGERREGMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULADACON";
  FCampoSequencial = "BDNUMCAMPODACON";
  FCampoConfiguracao = "BDCODCONFDACON";
  FTabelaFormula = "OKA_BASE_TCONFDACONFORM";
  FCampoQuadro = "BDCODQDACON";
  FTabelaQuadro = "OKA_BASE_TCONFDACONQ";
}

void TOKA_EMP_TDACONGERREGMGR::SelectVazio() { CommandText(TGIA_PADRAOMGR::SelectVazio()); }

void TOKA_EMP_TDACONGERREGMGR::GravarReg(int prEmp, int prRef, int prPer, int prQuadro, int prCampo, double prValor,
                                         double prValor2, double prValor3) {
  if (!Active()) SelectVazio();
  Append();
  SetCODEMP(prEmp);
  SetCODPERIODO(prPer);
  SetREFERENCIA(prRef);
  SetNUMCAMPO(prCampo);
  SetCODQDACON(prQuadro);
  FN("BDVALOR").SetAsFloat(TNumeric_KVT::GetArredonda(prValor, 2));
  SetVALOR2(TNumeric_KVT::GetArredonda(prValor2, 2));
  SetVALOR3(TNumeric_KVT::GetArredonda(prValor3, 2));
  Post();
}

void TOKA_EMP_TDACONGERREGMGR::showExportacao(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrExportacaoDACON", prSender, {TObjetoTela(this)});
}

// ---- passes

void TDaconPassoPadraoMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULADACON";
  FCampoSequencial = "BDNUMCAMPODACON";
  FCampoConfiguracao = "BDCODCONFDACON";
  FTabelaFormula = "OKA_BASE_TCONFDACONFORM";
  FCampoQuadro = "BDCODQDACON";
  FTabelaQuadro = "OKA_BASE_TCONFDACONQ";
}

void TDaconPassoPadraoMGR::GuardaEstado(TParserFormulaKVT* prParser, int prConfiguracao, int prEmpresa,
                                        int prReferencia, TTipoPerApuracao prPerApu, TDateTime prDataIni,
                                        TDateTime prDataFim, const std::string& prWhereEmp) {
  FParser = prParser;
  FConfAtu = prConfiguracao;
  FEmpAtu = prEmpresa;
  FRefAtu = prReferencia;
  FPerApu = prPerApu;
  FDataIniPasso = prDataIni;
  FDataFimPasso = prDataFim;
  FWhereEmp = prWhereEmp;
}

std::vector<TFormulaDacon> TDaconPassoPadraoMGR::FormulasCarregadas(bool prComTipoCredito) {
  using namespace uOKA_EMP_TDACONGERDBMGR_;
  std::vector<TFormulaDacon> w;
  TSQLMGR* f = FParser->FDAOFormulasSec;
  if (!f->Active()) return w;
  for (f->First(); !f->Eof(); f->Next()) {
    TFormulaDacon d;
    d.Quadro = f->CampoInteiro("BDCODQDACON");
    d.Campo = f->CampoInteiro("BDNUMCAMPODACON");
    if (TField* c = f->FindField("BDNUMITEM"); c && !c->IsNull()) d.Item = Trim(c->AsString());
    if (TField* c = f->FindField("BDCLASSIFICACAO")) d.Classificacao = c->AsString();
    if (TField* c = f->FindField("BDCODTIPO")) d.TipoQuadro = c->AsInteger();
    if (prComTipoCredito) d.TipoCredito = f->CampoInteiro("BDCODTIPOCRE");
    if (TField* c = f->FindField("BDCAMPOINATIVO")) d.Inativo = c->AsString() == "TRUE";
    for (int k = 0; k < 3; ++k)
      if (TField* c = f->FindField(cColunasFormula[k]); c && !c->IsNull()) d.Formula[k] = c->AsString();
    w.push_back(std::move(d));
  }
  return w;
}

double TDaconPassoPadraoMGR::Avalia(const std::string& prFormula, int prQuadro, int prCampo) {
  FParser->SetMensagemErroFormula("Quadro " + std::to_string(prQuadro) + " Campo " + std::to_string(prCampo) + ": ");
  return uOKA_EMP_TDACONGERDBMGR_::Numero(FParser->Execute(prFormula, FEmpAtu, std::to_string(FRefAtu),
                                                           DataBarras(FDataIniPasso), DataBarras(FDataFimPasso),
                                                           FPerApu, FWhereEmp, ""));
}

void TDaconPassoPadraoMGR::AbreVazio() {
  if (!Active()) CommandText(SelectVazio());
}

// Fichas 13 and 23.

TOKA_EMP_TDACONGERF1323MGR* TOKA_EMP_TDACONGERF1323MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDACONGERF1323MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDACONGERF1323", prCad, false, false, "", "TBOKA_EMP_TDACONGERF1323"));
}

std::string TOKA_EMP_TDACONGERF1323MGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  TTextoSQL w(
      "select F.*, Q.BDCODTIPO, Q.BDCLASSIFICACAO from OKA_BASE_TCONFDACONFORM F join OKA_BASE_TCONFDACONQ Q on "
      "(Q.BDCODQDACON = F.BDCODQDACON) where F.BDCODCONFDACON = ");
  w << prConfiguracao << " and Q.BDCODTIPO in (34, 53) order by F.BDCODQDACON, F.BDNUMCAMPODACON";
  return w.Texto();
}

int TOKA_EMP_TDACONGERF1323MGR::GetTipoCredito(int prOrigem, int prTipo) {
  if (prOrigem == 1) return prTipo;
  switch (prTipo) {
    case 1: return 6;
    case 2: return 7;
    case 3: return 8;
    default: return 0;
  }
}

void TOKA_EMP_TDACONGERF1323MGR::CalculaCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao,
                                                        int prEmpresa, int prReferencia, TTipoPerApuracao prPerApu,
                                                        TDateTime prDataIni, TDateTime prDataFim,
                                                        const std::string& prWhereEmp) {
  GuardaEstado(prParser, prConfiguracao, prEmpresa, prReferencia, prPerApu, prDataIni, prDataFim, prWhereEmp);
  const std::vector<TFormulaDacon> wFormulas = FormulasCarregadas(false);
  if (wFormulas.empty()) return;
  // The main worksheet's rows of the credit quadros (06A, 06B, 16A, 16B).
  struct TLinha {
    std::string Classificacao;
    int Campo;
    double V1, V2, V3;
  };
  std::vector<TLinha> wLinhas;
  {
    TTextoSQL q(
        "select Q.BDCLASSIFICACAO, R.BDNUMCAMPO, R.BDVALOR, R.BDVALOR2, R.BDVALOR3 from OKA_EMP_TDACONGERREG R join "
        "OKA_BASE_TCONFDACONQ Q on (Q.BDCODQDACON = R.BDCODQDACON) where R.BDCODEMP = ");
    q << FEmpAtu << " and R.BDREFERENCIA = " << FRefAtu << " and R.BDCODPERIODO = " << (FPerApu + 1)
      << " and (Q.BDCODCONFDACON is null or Q.BDCODCONFDACON = " << FConfAtu
      << ") and Q.BDCODTIPO in (21, 40, 22, 41) order by R.BDCODQDACON, R.BDNUMCAMPO";
    for (const auto& l : Conexao().ConsultaSQL(q.Texto()))
      wLinhas.push_back({UpperCase(Trim(l[0].AsStringDef())), static_cast<int>(l[1].AsInt64Def()),
                         uOKA_EMP_TDACONGERDBMGR_::Numero(l[2]), uOKA_EMP_TDACONGERDBMGR_::Numero(l[3]),
                         uOKA_EMP_TDACONGERDBMGR_::Numero(l[4])});
  }
  // The credit rows of the company and reference.
  Avalia("CODIGOCREDITOFICHA13()", wFormulas.front().Quadro, wFormulas.front().Campo);
  struct TCredito {
    int Origem, Tipo, Contribuicao;
    double Valor;
  };
  std::vector<TCredito> wCreditos;
  TSQLMGR* m = FParser->FDAOMultiLan;
  for (m->First(); !m->Eof(); m->Next()) {
    if (m->CampoInteiro("BDCODEMP") != FEmpAtu || m->CampoInteiro("BDREFERENCIA") != FRefAtu) continue;
    wCreditos.push_back({m->CampoInteiro("BDCODORCREDDACON"), m->CampoInteiro("BDCODTPCREDDACON"),
                         m->CampoInteiro("BDCREDDESC"), m->FN("BDVLRCREDDESC").AsFloat()});
  }
  AbreVazio();
  for (const TCredito& c : wCreditos) {
    for (const TFormulaDacon& f : wFormulas) {
      FQuadro = f.Quadro;
      FNumCampo = f.Campo;
      FTipoCredito = GetTipoCredito(c.Origem, c.Tipo);
      FValCampo = 0;
      const bool wFicha13 = f.TipoQuadro == 34 && c.Contribuicao == tcdPIS;
      const bool wFicha23 = f.TipoQuadro == 53 && c.Contribuicao == tcdCofins;
      if (!wFicha13 && !wFicha23) continue;
      if (f.Item == "12" || f.Item == "13") {
        const bool wMercadoInterno = FTipoCredito >= 1 && FTipoCredito <= 5;
        const std::string wClass = wFicha13 ? (wMercadoInterno ? "06A" : "06B") : (wMercadoInterno ? "16A" : "16B");
        int wCampo = 0;
        switch (FTipoCredito) {
          case 1: case 2: case 3: wCampo = 27; break;
          case 4: wCampo = 32; break;
          case 5: wCampo = 36; break;
          case 6: case 7: case 8: wCampo = 21; break;
          default: break;
        }
        for (const TLinha& l : wLinhas) {
          if (wCampo == 0 || l.Classificacao != wClass || l.Campo != wCampo) continue;
          switch (FTipoCredito) {
            case 1: case 6: FValCampo = l.V1; break;
            case 2: case 7: FValCampo = l.V2; break;
            case 3: case 8: FValCampo = l.V3; break;
            default: FValCampo = l.V1 + l.V2 + l.V3; break;
          }
        }
      } else if (f.Item == "14") {
        FValCampo = c.Valor;
      }
      Gravar();
    }
  }
}

void TOKA_EMP_TDACONGERF1323MGR::Gravar() {
  TDaconPassoPadraoMGR::Gravar();
  FN("BDVALOR").SetAsFloat(FValCampo);
  FN("BDTIPOCREDITO").SetAsInteger(FTipoCredito);
  FN("BDCODQDACON").SetAsInteger(FQuadro);
  Post();
}

// Fichas 14 and 24.

TOKA_EMP_TDACONGERREGF1424MGR* TOKA_EMP_TDACONGERREGF1424MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDACONGERREGF1424MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDACONGERREGF1424", prCad, false, false, "", "TBOKA_EMP_TDACONGERREGF1424"));
}

std::string TOKA_EMP_TDACONGERREGF1424MGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  TTextoSQL w("select * from SP_OKA_BASE_TCONFDACOM1424(");
  w << prConfiguracao << ")";
  return w.Texto();
}

void TOKA_EMP_TDACONGERREGF1424MGR::CalculaCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao,
                                                           int prEmpresa, int prReferencia, TTipoPerApuracao prPerApu,
                                                           TDateTime prDataIni, TDateTime prDataFim,
                                                           const std::string& prWhereEmp) {
  GuardaEstado(prParser, prConfiguracao, prEmpresa, prReferencia, prPerApu, prDataIni, prDataFim, prWhereEmp);
  std::vector<TFormulaDacon> wFormulas = FormulasCarregadas(true);
  if (wFormulas.empty()) return;
  ExpandeReferenciasDacon(wFormulas, true);
  AbreVazio();
  for (const TFormulaDacon& f : wFormulas) {
    const int t = f.TipoQuadro;
    if (t == 21 || t == 22 || t == 40 || t == 41 || (t >= 64 && t <= 69)) continue;
    FQuadro = f.Quadro;
    FNumCampo = f.Campo;
    FCODTIPOCRE = f.TipoCredito;
    FValCampo = Trim(f.Formula[0]).empty() ? 0.0 : Avalia(f.Formula[0], f.Quadro, f.Campo);
    Gravar();
  }
}

void TOKA_EMP_TDACONGERREGF1424MGR::Gravar() {
  TDaconPassoPadraoMGR::Gravar();
  FN("BDCODQDACON").SetAsInteger(FQuadro);
  FN("BDCODTIPOCRE").SetAsInteger(FCODTIPOCRE);
  Post();
}

void TOKA_EMP_TDACONGERREGF1424MGR::GetValoresExportacaoDacon(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select tFicha.*, q.BDCLASSIFICACAO, f.BDNUMITEM from OKA_EMP_TDACONGERREGF1424 tFicha join OKA_BASE_TCONFDACONQ "
      "q on (q.BDCODQDACON = tFicha.BDCODQDACON) join OKA_BASE_TCONFDACONF1424 f on (f.BDCODQDACON = "
      "tFicha.BDCODQDACON and f.BDCODTIPOCRE = tFicha.BDCODTIPOCRE and f.BDNUMCAMPODACON = tFicha.BDNUMCAMPO and "
      "f.BDCODCONFDACON = q.BDCODCONFDACON)");
  if (!prWhere.Vazio()) w << " where " << prWhere;
  w << " order by tFicha.BDCODEMP, tFicha.BDREFERENCIA, tFicha.BDCODQDACON, tFicha.BDCODTIPOCRE, tFicha.BDNUMCAMPO, "
       "f.BDNUMITEM";
  CommandText(w.Texto(), eaOpen);
}

// Ficha 30.

TOKA_EMP_TDACONGERRECEITAMGR* TOKA_EMP_TDACONGERRECEITAMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TDACONGERRECEITAMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDACONGERRECEITA", prCad, false, false, "", "TBOKA_EMP_TDACONGERRECEITA"));
  w->CommandText("select first 0 * from OKA_EMP_TDACONGERRECEITA");
  return w;
}

std::string TOKA_EMP_TDACONGERRECEITAMGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  TTextoSQL w(
      "select F.*, Q.BDCODTIPO, Q.BDCLASSIFICACAO from OKA_BASE_TCONFDACONFORM F join OKA_BASE_TCONFDACONQ Q on "
      "(Q.BDCODQDACON = F.BDCODQDACON) where F.BDCODCONFDACON = ");
  w << prConfiguracao << " and Q.BDCODTIPO = 63 order by F.BDNUMCAMPODACON";
  return w.Texto();
}

void TOKA_EMP_TDACONGERRECEITAMGR::CalculaCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao,
                                                          int prEmpresa, int prReferencia, TTipoPerApuracao prPerApu,
                                                          TDateTime prDataIni, TDateTime prDataFim,
                                                          const std::string& prWhereEmp) {
  GuardaEstado(prParser, prConfiguracao, prEmpresa, prReferencia, prPerApu, prDataIni, prDataFim, prWhereEmp);
  FTotaisCriados = false;
  FListaCorRecPIS.clear();
  FIndiceTotais.clear();
  const std::vector<TFormulaDacon> wFormulas = FormulasCarregadas(false);
  for (const TFormulaDacon& f : wFormulas) {
    // What an earlier formula left on the parser is not this formula's result.
    FParser->FCampoRetornoFormula.clear();
    FParser->FDAOMultiLan->Close();
    FQuadro = f.Quadro;
    FNumCampo = f.Campo;
    FValCampo = 0;
    if (Trim(f.Formula[0]).empty()) continue;
    FValCampo = Avalia(f.Formula[0], f.Quadro, f.Campo);
    GravaResultCompletaCalculo(FParser);
  }
  if (!FTotaisCriados) return;
  AbreVazio();
  for (const TTotPorCodRec& t : FListaCorRecPIS) {
    for (const TFormulaDacon& f : wFormulas) {
      FQuadro = f.Quadro;
      FNumCampo = f.Campo;
      FCNPJPART = t.CNPJPART;
      FRECAtu = t.CODREC;
      // A field other than the base, the PIS and the COFINS gets no value from the totals.
      FValCampo = f.Campo == 5 ? t.base : f.Campo == 6 ? t.vlrPIS : f.Campo == 7 ? t.vlrCOF : 0.0;
      Gravar();
    }
  }
  FListaCorRecPIS.clear();
  FIndiceTotais.clear();
  FTotaisCriados = false;
}

void TOKA_EMP_TDACONGERRECEITAMGR::GravaResultCompletaCalculo(TParserFormulaKVT* prParser) {
  if (FTotaisCriados) return;
  if (Trim(prParser->GetCampoRetornoFormula()).empty() || !prParser->FDAOMultiLan->Active()) {
    DlgWarOk("A fórmula da ficha 30 não é válida! Por favor verifique.");
    return;
  }
  FTotaisCriados = true;
  TSQLMGR* d = prParser->FDAOMultiLan;
  const std::string wColRef = d->FindField("BDREFLAN") ? "BDREFLAN" : "BDREFERENCIA";
  const std::string wColMatriz = d->FindField("BDCODMATRIZ") ? "BDCODMATRIZ" : "BDCODEMP";
  auto Valor = [&](const char* prColuna) {
    TField* c = d->FindField(prColuna);
    return c && !c->IsNull() ? c->AsFloat() : 0.0;
  };
  auto Inteiro = [&](const char* prColuna) {
    TField* c = d->FindField(prColuna);
    return c && !c->IsNull() ? c->AsInteger() : 0;
  };
  auto Soma = [&](const std::string& prCNPJ, int prCodigo, double prPIS, double prCOF, double prBase, bool prSomaBase) {
    const std::string wChave = prCNPJ + std::to_string(prCodigo);
    auto i = FIndiceTotais.find(wChave);
    if (i == FIndiceTotais.end()) {
      FIndiceTotais[wChave] = FListaCorRecPIS.size();
      FListaCorRecPIS.push_back({prCNPJ, prCodigo, prPIS, prCOF, prBase});
      return;
    }
    TTotPorCodRec& t = FListaCorRecPIS[i->second];
    t.vlrPIS += prPIS;
    t.vlrCOF += prCOF;
    if (prSomaBase) t.base += prBase;
  };
  for (d->First(); !d->Eof(); d->Next()) {
    if (d->CampoInteiro("BDCODEMP") != FEmpAtu || d->CampoInteiro(wColMatriz) != FEmpAtu ||
        d->CampoInteiro(wColRef) != FRefAtu)
      continue;
    const std::string wCNPJ = d->FindField("BDCGCTER") ? d->CampoTexto("BDCGCTER") : std::string();
    const int wCodPIS = Inteiro("BDCODRECPIS"), wCodCOF = Inteiro("BDCODRECCOFINS");
    const double wPIS = Valor("BDVLRPIS"), wCOF = Valor("BDVLRCOFINS"), wBase = Valor("BDBCISSSER");
    if (wCodPIS > 0 && (wPIS > 0 || wBase > 0)) Soma(wCNPJ, wCodPIS, wPIS, 0, wBase, true);
    if (wCodCOF > 0 && (wCOF > 0 || wBase > 0)) Soma(wCNPJ, wCodCOF, 0, wCOF, wBase, wCodPIS != wCodCOF);
  }
}

void TOKA_EMP_TDACONGERRECEITAMGR::Gravar() {
  TDaconPassoPadraoMGR::Gravar();
  FN("BDCODREC").SetAsInteger(FRECAtu);
  FN("BDVALOR").SetAsFloat(FValCampo);
  FN("BDCODQDACON").SetAsInteger(FQuadro);
  FN("BDCNPJPART").SetAsString(FCNPJPART);
  Post();
}

// ---- header and generator

TOKA_EMP_TDACONGERMGR* TOKA_EMP_TDACONGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  uOKA_EMP_TDACONGERDBMGR_::RegistraFuncoesDacon();
  auto* w = CriaMgrTabela<TOKA_EMP_TDACONGERMGR>(prOwner, LigacaoTabela("OKA_EMP_TDACONGER", prCad));
  w->FDAODACONGERREG = TOKA_EMP_TDACONGERREGMGR::CreateMgr(w, prCad);
  w->FDAOFicha1424 = TOKA_EMP_TDACONGERREGF1424MGR::CreateMgr(w, true);
  w->FDAOFICHA30 = TOKA_EMP_TDACONGERRECEITAMGR::CreateMgr(w, true);
  w->FDAOFICHA13_23 = TOKA_EMP_TDACONGERF1323MGR::CreateMgr(w, true);
  w->Criar_Contabilizacao(100);
  return w;
}

bool TOKA_EMP_TDACONGERMGR::Inicializa() {
  TOKA_EMP_TDACONGER::Inicializa();
  FValCampo2 = FValCampo3 = 0;
  FFormulas.clear();
  FLinhaAtual = 0;
  FTipoConfAtu = -1;
  FIgnoradas.clear();
  return true;
}

void TOKA_EMP_TDACONGERMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULADACON";
  FCampoSequencial = "BDNUMCAMPODACON";
  FCampoConfiguracao = "BDCODCONFDACON";
  FCampoConfCadEmp = "BDCODCONFDACON";
  FTabelaFormula = "OKA_BASE_TCONFDACONFORM";
  FCampoQuadro = "BDCODQDACON";
  FTabelaQuadro = "OKA_BASE_TCONFDACONQ";
  FTabelaApuracao = "OKA_EMP_TDACONGERREG";
  SettabelaOnline("TOL_OKA_EMP_TDACONGER");
}

std::pair<int, int> TOKA_EMP_TDACONGERMGR::ConfiguracaoDacon(int prEmpresa, int prReferencia) {
  SetCompentencia(prReferencia);
  TTextoSQL w(
      "select p.BDCODCONFDACON, c.BDTIPOCONFDACON from VW_TEMPRESAS_REF e left outer join VW_OKA_BASE_TEMPPARGER p "
      "on (p.BDCODEMP = e.BDCODEMP) left outer join OKA_BASE_TCONFDACON c on (c.BDCODCONFDACON = p.BDCODCONFDACON) "
      "where e.BDCODEMP = ");
  w << prEmpresa;
  const auto l = Conexao().ConsultaSQL(w.Texto());
  if (l.empty() || l[0][0].IsNull()) return {0, -1};
  return {static_cast<int>(l[0][0].AsInt64Def()), l[0][1].IsNull() ? -1 : static_cast<int>(l[0][1].AsInt64Def())};
}

int TOKA_EMP_TDACONGERMGR::GetConfiguracaoEmpresa(int prEmpresa) {
  if (FConfiguracao > 0) return FConfiguracao;
  return ConfiguracaoDacon(prEmpresa, FRefIni).first;
}

bool TOKA_EMP_TDACONGERMGR::GetValidaEmpresa(int prEmpresa) {
  if (!TOKA_EMP_TDACONGER::GetValidaEmpresa(prEmpresa)) return false;
  if (FConfAtu > 0) return true;
  if (FInconsistencia)
    FInconsistencia->Add_Erro("Empresa " + std::to_string(prEmpresa) +
                              " sem configuração da DACON nos parâmetros gerais em " +
                              uOKA_EMP_TDACONGERDBMGR_::MesAno(FRefIni) + "!");
  return false;
}

void TOKA_EMP_TDACONGERMGR::SetCarregaFormulas() {
  using namespace uOKA_EMP_TDACONGERDBMGR_;
  TTextoSQL w(
      "select FORM.*, Q.BDCODTIPO, Q.BDCLASSIFICACAO, C.BDTIPOCONFDACON from OKA_BASE_TCONFDACONFORM FORM join "
      "OKA_BASE_TCONFDACONQ Q on (Q.BDCODQDACON = FORM.BDCODQDACON) left outer join OKA_BASE_TCONFDACON C on "
      "(C.BDCODCONFDACON = FORM.BDCODCONFDACON) where FORM.BDCODCONFDACON = ");
  w << FConfAtu
    << " and coalesce(Q.BDCODTIPO, 0) not in (63, 34, 53, 36, 55) order by FORM.BDCODQDACON, FORM.BDNUMCAMPODACON";
  TSQLMGR* f = FParser->FDAOFormulas;
  f->CommandText(w.Texto());
  FFormulas.clear();
  TTextoSQL t("select BDTIPOCONFDACON from OKA_BASE_TCONFDACON where BDCODCONFDACON = ");
  t << FConfAtu;
  const Variant wTipo = Conexao().ValorSQL(t.Texto());
  FTipoConfAtu = wTipo.IsNull() ? -1 : static_cast<int>(wTipo.AsInt64Def());
  for (f->First(); !f->Eof(); f->Next()) {
    TFormulaDacon d;
    d.Quadro = f->CampoInteiro("BDCODQDACON");
    d.Campo = f->CampoInteiro("BDNUMCAMPODACON");
    if (TField* c = f->FindField("BDNUMITEM"); c && !c->IsNull()) d.Item = Trim(c->AsString());
    d.Classificacao = f->CampoTexto("BDCLASSIFICACAO");
    d.TipoQuadro = f->CampoInteiro("BDCODTIPO");
    d.Inativo = f->CampoTexto("BDCAMPOINATIVO") == "TRUE";
    for (int k = 0; k < 3; ++k)
      if (TField* c = f->FindField(cColunasFormula[k]); c && !c->IsNull()) d.Formula[k] = c->AsString();
    FFormulas.push_back(std::move(d));
  }
  ExpandeReferenciasDacon(FFormulas, false);
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
}

bool TOKA_EMP_TDACONGERMGR::ExisteApuracao() {
  using namespace uOKA_EMP_TDACONGERDBMGR_;
  TTextoSQL w("select first 1 BDREFERENCIA from OKA_EMP_TBLOCOMGER where BDCODEMP = ");
  w << FEmpAtu << " and BDREFERENCIA <= " << FRefAtu << " order by BDREFERENCIA";
  const Variant v = Conexao().ValorSQL(w.Texto());
  if (v.IsNull()) return false;
  if (FInconsistencia)
    FInconsistencia->Add_Erro("Empresa " + std::to_string(FEmpAtu) + " referência " + MesAno(FRefAtu) +
                              " - apuração ignorada devido a apuração do Bloco M existente em " +
                              MesAno(static_cast<int>(v.AsInt64Def())) + "!");
  FIgnoradas.emplace_back(FEmpAtu, FRefAtu);
  return true;
}

std::vector<std::string> TOKA_EMP_TDACONGERMGR::GetTabelasApuracaoAnterior() {
  // The tables of the worksheet's tree as the registry lists them (the link table is the engine's
  // first), then the header.
  std::vector<std::string> w;
  for (const auto& l : Conexao().ConsultaSQL(
           "select trim(R.BDTABELA) from TCOMMIT_IMP_SAIDA_TABELAS R where R.BDTIPODOC = 'DACON' and "
           "coalesce(R.BDVINCULO, 0) = 0 order by R.BDORDEM"))
    w.push_back(l[0].AsStringDef());
  w.push_back(GetTableNamePhysicist());
  return w;
}

void TOKA_EMP_TDACONGERMGR::CalculaValoresIniciais() {
  CarregaTiposIntegracao();
  FDAODACONGERREG->SelectVazio();
}

void TOKA_EMP_TDACONGERMGR::Gravar() {
  TOKA_EMP_TDACONGER::Gravar();
  SetCODCONFDACON(FConfAtu);
}

void TOKA_EMP_TDACONGERMGR::CalculaPrincipal() {
  // The header is the first row of the company and reference's unit: a failure later leaves none.
  Gravar();
  Post();
  TSQLMGR* f = FParser->FDAOFormulas;
  FLinhaAtual = 0;
  for (f->First(); !f->Eof() && FLinhaAtual < FFormulas.size(); f->Next(), ++FLinhaAtual) {
    const TFormulaDacon& d = FFormulas[FLinhaAtual];
    FNumCampo = d.Campo;
    FParser->SetMensagemErroFormula("Quadro " + std::to_string(d.Quadro) + " Campo " + std::to_string(d.Campo) + ": ");
    FValCampo = uOKA_EMP_TDACONGERDBMGR_::Numero(FParser->Execute(d.Formula[0], FEmpAtu, std::to_string(FRefAtu),
                                                                  DataBarras(FDataIni), DataBarras(FDataFim), FPerApu,
                                                                  FWhereEmp, ""));
    GravaResult();
  }
}

void TOKA_EMP_TDACONGERMGR::GravaResult() {
  TOKA_EMP_TDACONGER::GravaResult();
  const TFormulaDacon& d = FFormulas[FLinhaAtual];
  // Each row starts from zero: an inactive row, or one whose second or third formula fails, never
  // keeps the values of the row before.
  FValCampo2 = FValCampo3 = 0;
  FParser->SetMensagemErroFormula("Quadro " + std::to_string(d.Quadro) + " Campo " + std::to_string(d.Campo) + ": ");
  if (!d.Inativo) {
    for (int k = 1; k <= 2; ++k) {
      double& wValor = k == 1 ? FValCampo2 : FValCampo3;
      if (Trim(d.Formula[k]).empty()) continue;
      try {
        wValor = uOKA_EMP_TDACONGERDBMGR_::Numero(FParser->Execute(d.Formula[k], FEmpAtu, std::to_string(FRefAtu),
                                                                   DataBarras(FDataIni), DataBarras(FDataFim), FPerApu,
                                                                   FWhereEmp, ""));
      } catch (const Exception&) {
        wValor = 0;
        DlgInfOk("Problema com a fórmula do quadro: " + std::to_string(d.Quadro) + " campo: " + std::to_string(d.Campo));
      }
    }
  }
  FDAODACONGERREG->GravarReg(FEmpAtu, FRefAtu, FPerApu + 1, d.Quadro, d.Campo, FValCampo, FValCampo2, FValCampo3);
}

void TOKA_EMP_TDACONGERMGR::SetVerificacaoVinculoTotalizacao(const std::string& prTipoApu,
                                                             TTipoConfigTituloOnline prTpApu) {
  if (GetContabilizacao()) GetContabilizacao()->SetRollBackExecucao(false);
  if (FTipoConfAtu == ttCumulativa || !GetTotalPelaApuracao("BDTIPOINTPIS") || !GetTotalPelaApuracao("BDTIPOINTCOFINS"))
    return;
  TOKA_EMP_TDACONGER::SetVerificacaoVinculoTotalizacao(prTipoApu, prTpApu);
  std::vector<int> wItens;
  for (FdaoGetItem->First(); !FdaoGetItem->Eof(); FdaoGetItem->Next())
    wItens.push_back(FdaoGetItem->CampoInteiro("BDCODITEMONLINE"));
  static const std::pair<int, const char*> cItens[] = {
      {73, "Falta informar o vínculo de contabilização para o PIS de entrada!"},
      {74, "Falta informar o vínculo de contabilização para o PIS de saída!"},
      {76, "Falta informar o vínculo de contabilização para o Cofins de entrada!"},
      {77, "Falta informar o vínculo de contabilização para o Cofins de saída!"}};
  for (const auto& [wItem, wMensagem] : cItens) {
    if (std::find(wItens.begin(), wItens.end(), wItem) != wItens.end()) continue;
    if (FInconsistencia) FInconsistencia->Add_Erro(wMensagem);
    if (GetContabilizacao()) GetContabilizacao()->SetRollBackExecucao(true);
  }
  CompletaVerificacaoVinculoTotalizacao();
}

bool TOKA_EMP_TDACONGERMGR::OnLine() {
  if (!EmPassoOnLine()) return true;
  SetVerificacaoVinculoTotalizacao("DACON", tcoNenhum);
  if (GetRollBackExecucao()) return true;
  const bool wPIS = GetTotalPelaApuracao("BDTIPOINTPIS"), wCOF = GetTotalPelaApuracao("BDTIPOINTCOFINS");
  if (!GetApuracaoPisCofinsDarf(FEmpAtu, FRefAtu) && wPIS && wCOF) ExecutaContabilizacao(true, wPIS, wCOF);
  return true;
}

void TOKA_EMP_TDACONGERMGR::CompletaCalculo() {
  TOKA_EMP_TDACONGER::CompletaCalculo();
  if (GetRollBackExecucao()) return;
  ExecuteCompletacalculo();
}

void TOKA_EMP_TDACONGERMGR::ExecuteCompletacalculo() {
  auto Passo = [&](TDaconPassoPadraoMGR* prPasso, bool prFormulas) {
    prPasso->SetCarregaFormulasCompletaCalculo(FParser, FConfAtu, prFormulas, 0);
    prPasso->CalculaCompletaCalculo(FParser, FConfAtu, FEmpAtu, FRefAtu, FPerApu, FDataIni, FDataFim, FWhereEmp);
  };
  Passo(FDAOFICHA13_23, true);
  Passo(FDAOFicha1424, false);
  Passo(FDAOFICHA30, true);
}

// ---- accounting

bool TOKA_EMP_TDACONGERMGR::GetApuracaoPisCofinsDarf(int prEmpresa, int prReferencia) {
  const auto [wConf, wTipo] = ConfiguracaoDacon(prEmpresa, prReferencia);
  return wConf > 0 && wTipo == ttCumulativa;
}

double TOKA_EMP_TDACONGERMGR::GetNumCampoQuadroPIS(int prItem) {
  return GetSomaCamposItem(prItem, "DACON", *FDAODACONGERREG);
}

void TOKA_EMP_TDACONGERMGR::ExecutaContabilizacao(bool prCarregaContas, bool prTIPOINTPIS, bool prTIPOINTCOFINS) {
  if (!FdaoGetItem) FdaoGetItem = TSQLMGR::CreateMgr(this);
  FComplementoInconsitencia.clear();
  FCFOP.clear();
  FCondicao.clear();
  auto Item = [&](int prItem) { return Currency(GetNumCampoQuadroPIS(prItem)); };
  const Currency v73 = Item(73), v74 = Item(74), v75 = Item(75), v76 = Item(76), v77 = Item(77), v78 = Item(78);
  const Currency v208 = Item(208), v209 = Item(209), v210 = Item(210), v211 = Item(211);
  const Currency wDebitosPIS = v211.Raw() != 0 ? v211 : v74;
  const Currency wDebitosCOF = v209.Raw() != 0 ? v209 : v77;
  const bool wValores = v74.Raw() > 0 || v73.Raw() > 0 || v75.Raw() > 0 || v77.Raw() > 0 || v76.Raw() > 0 ||
                        v78.Raw() > 0;
  if (prCarregaContas) GetCarregaPlanoDeContabilizacao({"03.002.000000008"}, wValores, false, false);
  if (prTIPOINTPIS && wValores) OnLinePIS(v74, v73, v75, v210, wDebitosPIS);
  if (prTIPOINTCOFINS && wValores) OnLineCofins(v77, v76, v78, v208, wDebitosCOF);
  CompletaVerificacaoVinculoTotalizacao();
}

namespace uOKA_EMP_TDACONGERDBMGR_ {

struct TPostagensContribuicao {
  const char* Saida;
  const char* Entrada;
  const char* Compensacao;
  TipoLanOnline TipoSaida, TipoEntrada, TipoCompensacao;
};

// The three postings of one contribution: output, input and the compensation of the smaller of the
// total credits and debits (when both are other than 0). Accounts are asked only for what is posted.
void PostaContribuicao(TOKA_EMP_TDACONGERMGR& prG, const uOKA_EMP_TDACONGERDBMGR_::TPostagensContribuicao& prP,
                       Currency prSaida, Currency prEntrada, Currency prTotalCreditos, Currency prTotalDebitos,
                       TTipoHistVinc prHistSaida, TTipoHistVinc prHistEntrada, TTipoHistVinc prHistCompensacao) {
  const TDateTime wData = prG.GetDataLancamentoContabil();
  const bool wCompensa = prTotalCreditos.Raw() != 0 && prTotalDebitos.Raw() != 0;
  const TConf_Online_Lista lSaida = prG.GetContas(prG.GetFormulaApuImp(prP.Saida, "DACON"), prP.TipoSaida,
                                                  prSaida.Raw() > 0, wData, true, false, "");
  const TConf_Online_Lista lEntrada = prG.GetContas(prG.GetFormulaApuImp(prP.Entrada, "DACON"), prP.TipoEntrada,
                                                    prEntrada.Raw() > 0, wData, true, false, "");
  const TConf_Online_Lista lCompensacao = prG.GetContas(prG.GetFormulaApuImp(prP.Compensacao, "DACON"),
                                                        prP.TipoCompensacao, wCompensa, wData, true, false, "");
  if (prG.GetRollBackExecucao()) return;
  if (prSaida.Raw() > 0) prG.AddLanc(lSaida, prSaida, prP.TipoSaida, prHistSaida);
  if (prEntrada.Raw() > 0) prG.AddLanc(lEntrada, prEntrada, prP.TipoEntrada, prHistEntrada);
  if (wCompensa)
    prG.AddLanc(lCompensacao, prTotalCreditos.Raw() < prTotalDebitos.Raw() ? prTotalCreditos : prTotalDebitos,
                prP.TipoCompensacao, prHistCompensacao);
}

}  // namespace uOKA_EMP_TDACONGERDBMGR_

void TOKA_EMP_TDACONGERMGR::OnLinePIS(Currency prSaida, Currency prEntrada, Currency /*prCompensacao*/,
                                      Currency prTotalCreditos, Currency prTotalDebitos) {
  uOKA_EMP_TDACONGERDBMGR_::PostaContribuicao(*this, {"SAIDAPIS", "ENTRADAPIS", "COMPENSACAOPIS", ttoApuPISDebito, ttoApuPISCredito,
                            ttoApuPISCompensacao},
                    prSaida, prEntrada, prTotalCreditos, prTotalDebitos, thvApurDaconPIS_Saidas,
                    thvApurDaconPIS_Entradas, thvApurDaconPIS_Compesacao);
}

void TOKA_EMP_TDACONGERMGR::OnLineCofins(Currency prSaida, Currency prEntrada, Currency /*prCompensacao*/,
                                         Currency prTotalCreditos, Currency prTotalDebitos) {
  uOKA_EMP_TDACONGERDBMGR_::PostaContribuicao(*this, {"SAIDACOFINS", "ENTRADACOFINS", "COMPENSACAOCOFINS", ttoApuCOFINSDebito,
                            ttoApuCOFINSCredito, ttoApuCOFINSCompensacao},
                    prSaida, prEntrada, prTotalCreditos, prTotalDebitos, thvApurDaconConfins_Saidas,
                    thvApurDaconConfins_Entradas, thvApurDaconConfins_Compesacao);
}

// ---- re-posting

bool TOKA_EMP_TDACONGERMGR::ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo,
                                          int prEmpresa, TInconsistencias_KVT* prInconsistencia) {
  TOKA_EMP_TDACONGER::ReContabiliza(prDataInicial, prDataFinal, prPlanoNovo, prEmpresa, prInconsistencia);
  TTextoSQL p("select BDTIPOINTPIS, BDTIPOINTCOFINS from TPLANO_CONF_ONLINE where BDCODPLANOONLINE = ");
  p << prPlanoNovo;
  const auto l = Conexao().ConsultaSQL(p.Texto());
  const bool wPIS = !l.empty() && l[0][0].AsInt64Def() == 1, wCOF = !l.empty() && l[0][1].AsInt64Def() == 1;
  if (!wPIS || !wCOF) return true;
  FInconsistencia = prInconsistencia;
  SetNomeCampoTabela();
  ReContabilizaCabecalhos(prDataInicial, prDataFinal, prPlanoNovo, prEmpresa, *FDAODACONGERREG, [this] {
    // Whether the worksheet is posted is decided by the configuration in force at its own month.
    if (!GetApuracaoPisCofinsDarf(FEmpAtu, FRefAtu)) ExecutaContabilizacao(false, true, true);
  });
  FInconsistencia = nullptr;
  return true;
}

std::vector<std::string> TOKA_EMP_TDACONGERMGR::GetScriptDeleteIntermediarios(TDateTime prDataInicial,
                                                                             TDateTime prDataFinal,
                                                                             int /*prPlanoNovo*/, int prEmpresa) {
  SetNomeCampoTabela();
  return GetScriptDeleteVinculosPeriodo(prDataInicial, prDataFinal, prEmpresa);
}

}  // namespace escrita
