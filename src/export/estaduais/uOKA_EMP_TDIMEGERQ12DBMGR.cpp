#include "export/estaduais/uOKA_EMP_TDIMEGERQ12DBMGR.h"

#include <algorithm>
#include <memory>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE116DBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DateTime_KVT.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TDIMEGERQ12DBMGR_ {

int MaisMeses(int prRef, int prMeses) {
  const int t = (prRef / 100) * 12 + (prRef % 100 - 1) + prMeses;
  return (t / 12) * 100 + t % 12 + 1;
}

int DiasDoMes(int prRef) {
  return DayOf(EndOfTheMonth(EncodeDate(prRef / 100, prRef % 100, 1)));
}

// An integer of a result cell, Null as 0.
int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }

}  // namespace uOKA_EMP_TDIMEGERQ12DBMGR_

// ---- the rule of the obligations

const std::vector<std::string>& TTOL_OKA_EMP_PADRAO_E116MGR::CodigosReceita() {
  static const std::vector<std::string> w{"1449", "1465", "1554", "1570", "1589", "1600", "1643",
                                          "1651", "1716", "1724", "1759", "1767", "1791", "3000"};
  return w;
}

bool TTOL_OKA_EMP_PADRAO_E116MGR::PodeLancarAjuste(TConexaoBanco& prConexao, Currency prValor, int prCodRec,
                                                   int prClasse, int prConfIcmsSped) {
  // Any amount above zero makes an obligation (0.40 included).
  if (prConfIcmsSped <= 0 || prValor.Raw() <= 0 || prCodRec <= 0) return false;
  TTextoSQL w("select BDCODRECOF from TCODREC where BDCODREC = ");
  w << prCodRec;
  const std::string wOficial = Trim(prConexao.ValorSQL(w.Texto()).AsStringDef());
  const auto& c = CodigosReceita();
  if (std::find(c.begin(), c.end(), wOficial) == c.end()) return false;
  return prCodRec != 1791 || prClasse == 10014;
}

// ---- quadro 12 rows

TOKA_EMP_TDIMEGERQ12MGR* TOKA_EMP_TDIMEGERQ12MGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TDIMEGERQ12MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDIMEGERQ12", prCad, false, false, "", "TBOKA_EMP_TDIMEGERQ12"));
}

void TOKA_EMP_TDIMEGERQ12MGR::SetNomeCampoTabela() {
  TOKA_EMP_TDIMEGERQ12::SetNomeCampoTabela();
  FCampoFormula = "BDFORMULADIMEQ12";
  FCampoSequencial = "BDNUMCAMPODIMEQ12";
  FTabelaFormula = "OKA_ESTADOS_TCONFDIMEFQ12";
}

std::string TOKA_EMP_TDIMEGERQ12MGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  TTextoSQL w(" SELECT FORM.*, QUADRO.bdcodtipo FROM OKA_ESTADOS_TCONFDIMEFQ12 FORM, OKA_ESTADOS_TCONFDIMEQ QUADRO  "
              " where QUADRO.BDCODQDIME = FORM.bdcodqdime AND FORM.BDCODCONFDIMESC  = ");
  w << prConfiguracao << " AND FORM.BDCAMPOINATIVO <> 'TRUE' ORDER BY FORM.BDNUMCAMPODIMEQ12";
  return w.Texto();
}

void TOKA_EMP_TDIMEGERQ12MGR::GravaResultCompletaCalculo(TParserFormulaKVT* prParser, double prValor) {
  TSQLMGR* f = prParser->FDAOFormulasSec;
  const int wCodRec = f->CampoInteiro("BDCODRECDIMEQ12");
  const int wClasse = f->CampoInteiro("BDCLASSEVENCQ12");
  const std::string wAcordo = Trim(f->CampoTexto("BDNUMACORDODIMEQ12"));
  const TDateTime wData = fRetornaDataClasseVenc(Conexao(), wCodRec, wClasse, FRefAtu, FEmpAtu);
  GravarLinha(FQuadroAtu, FCampoAtu, prValor);
  if (wCodRec != 0) SetCODRECDIMEGERQ12(wCodRec);
  if (wClasse != 0) SetCLAVENDIMEGERQ12(wClasse);
  if (!wData.IsEmpty()) SetDATAREC(wData);
  if (!wAcordo.empty()) SetNUMACORDO(wAcordo);
  Post();
}

TDateTime TOKA_EMP_TDIMEGERQ12MGR::fRetornaVencProdec(TConexaoBanco& prConexao, int prEmpresa, int prReferencia) {
  TTextoSQL w(" select * from OKA_SP_RETORNA_DIME_VENC_PRODEC(");
  w << prEmpresa << ", " << prReferencia << ")";
  const auto r = prConexao.ConsultaSQL(w.Texto());
  if (r.empty() || r[0][0].IsNull()) return TDateTime();
  return r[0][0].AsDateTime();
}

TDateTime TOKA_EMP_TDIMEGERQ12MGR::fRetornaDataClasseVenc(TConexaoBanco& prConexao, int prCodRec, int prClasse,
                                                          int prReferencia, int prEmpresa) {
  TTextoSQL c("select BDCLASSEVENC, BDULTDIAMES, BDDIAVCTO from TCLASSE_VENCIMENTO where BDCODREC = ");
  c << prCodRec << " and BDCLAVENC = " << prClasse;
  const auto r = prConexao.ConsultaSQL(c.Texto());
  if (r.empty()) return TDateTime();
  const int wTipo = uOKA_EMP_TDIMEGERQ12DBMGR_::Inteiro(r[0][0]);
  const bool wUltimoDia = UpperCase(Trim(r[0][1].AsStringDef())) == "TRUE";
  int wDia = uOKA_EMP_TDIMEGERQ12DBMGR_::Inteiro(r[0][2]);
  int wBase = prReferencia;
  switch (wTipo) {
    case 0: wBase = uOKA_EMP_TDIMEGERQ12DBMGR_::MaisMeses(prReferencia, -1); break;
    case 2: wBase = uOKA_EMP_TDIMEGERQ12DBMGR_::MaisMeses(prReferencia, 1); break;
    case 4: wBase = uOKA_EMP_TDIMEGERQ12DBMGR_::MaisMeses(prReferencia, 2); break;
    default: break;
  }
  int wMeses = 1;
  TTextoSQL p("select first 1 BDCONTPRODEC, BDNRPARPRODEC from SP_TEMPPARESTSC(");
  p << prEmpresa << ", " << prReferencia << ")";
  const auto wProdec = prConexao.ConsultaSQL(p.Texto());
  if (!wProdec.empty() && UpperCase(Trim(wProdec[0][0].AsStringDef())) == "TRUE" && uOKA_EMP_TDIMEGERQ12DBMGR_::Inteiro(wProdec[0][1]) > 0)
    wMeses = uOKA_EMP_TDIMEGERQ12DBMGR_::Inteiro(wProdec[0][1]);
  const int wMes = uOKA_EMP_TDIMEGERQ12DBMGR_::MaisMeses(wBase, wMeses);
  const int wAno = wMes / 100, wM = wMes % 100;
  if (wUltimoDia) {
    TDateTime d = EncodeDate(wAno, wM, uOKA_EMP_TDIMEGERQ12DBMGR_::DiasDoMes(wMes));
    if (wTipo == 3)
      while (!TDateTime_KVT::EhDiaUtil(prConexao, prEmpresa, d)) d = TDateTime(d.Value - 1);
    return d;
  }
  if (wTipo == 3) {
    // The day after the given number of working days of the due month.
    TDateTime d = EncodeDate(wAno, wM, 1);
    int wContados = 0;
    while (wContados < wDia) {
      if (TDateTime_KVT::EhDiaUtil(prConexao, prEmpresa, d)) ++wContados;
      d = TDateTime(d.Value + 1);
    }
    return d;
  }
  if (wDia == 0) {
    DlgInfOk("Código receita: " + std::to_string(prCodRec) + ", Classe vencimento: " + std::to_string(prClasse) +
             ". Não existe dia de vencimento cadastrado!");
    wDia = 1;
  }
  if (wDia > uOKA_EMP_TDIMEGERQ12DBMGR_::DiasDoMes(wMes))
    throw Exception("Código receita: " + std::to_string(prCodRec) + ", Classe vencimento: " +
                    std::to_string(prClasse) + ". O dia de vencimento " + std::to_string(wDia) + " não existe em " +
                    PadLeft(std::to_string(wM), 2, '0') + "/" + std::to_string(wAno) + "!");
  return EncodeDate(wAno, wM, wDia);
}

bool TOKA_EMP_TDIMEGERQ12MGR::GeraE116PorSped(TConexaoBanco& prConexao, int prEmpresa, int /*prReferencia*/) {
  TTextoSQL w("select first 1 SPED.BDGERAE116 from OKA_BASE_TCONFICMSSPED SPED join VW_OKA_BASE_TEMPPARFED EMP on "
              "(SPED.BDCODCONFICMSSPED = EMP.BDCODCONFICMSSPED) where EMP.BDCODEMP = ");
  w << prEmpresa;
  const auto r = prConexao.ConsultaSQL(w.Texto());
  return !r.empty() && UpperCase(Trim(r[0][0].AsStringDef())) == "TRUE";
}

int TOKA_EMP_TDIMEGERQ12MGR::CodigoSubApuracao(int prEmpresa) {
  TTextoSQL w(" SELECT first 1 A.bdcodsubapu FROM OKA_BASE_TTIPOSUBAPURACAO A  left outer join VW_INT_SPEDICMS_REF S "
              "on (S.bdcodemp = ");
  w << prEmpresa << ")  left outer join OKA_INT_TSPEDICMSCONF1900 C on (C.bdcodemp = " << prEmpresa
    << " AND S.BDCODIGO = C.BDCODIGO)  WHERE C.bdcodsubapu = A.bdcodsubapu  AND COALESCE(C.BDGERAR_1926_AUTO, FALSE) "
       "= FALSE";
  return uOKA_EMP_TDIMEGERQ12DBMGR_::Inteiro(Conexao().ValorSQL(w.Texto()));
}

int TOKA_EMP_TDIMEGERQ12MGR::LancaOnline(int prEmpresa, int prReferencia, int prPeriodo) {
  TConexaoBanco& c = Conexao();
  if (GeraE116PorSped(c, prEmpresa, prReferencia)) return 0;
  TTextoSQL e("select BDCODCONFICMSSPED from VW_OKA_BASE_TEMPPARFED where BDCODEMP = ");
  e << prEmpresa;
  const int wConfSped = uOKA_EMP_TDIMEGERQ12DBMGR_::Inteiro(c.ValorSQL(e.Texto()));
  // The rows the manager holds (written with its unit of work), those of the company and reference.
  struct TLinhaQ12 {
    int Quadro, Campo;
    Currency Valor;
    int CodRec, Classe;
    Variant ClasseCodRec, ClasseNula;
    TDateTime Data;
  };
  std::vector<TLinhaQ12> wLinhas;
  if (Active())
    for (First(); !Eof(); Next()) {
      if (GetCODEMP() != prEmpresa || GetREFERENCIA() != prReferencia || GetCODPERIODO() != prPeriodo) continue;
      wLinhas.push_back({GetCODQDIME(), GetNUMCAMPO(), GetVALOR(), GetCODRECDIMEGERQ12(), GetCLAVENDIMEGERQ12(),
                         FN("BDCLASSECODREC").AsVariant(), FN("BDCLAVENDIMEGERQ12").AsVariant(), GetDATAREC()});
    }
  std::unique_ptr<TOKA_EMP_TAJUICMSE116MGR> wE116;
  int wSubApu = -1;
  int wFeitas = 0;
  for (const TLinhaQ12& l : wLinhas) {
    const int wQuadro = l.Quadro, wCampo = l.Campo;
    const Currency wValor = l.Valor;
    const int wCodRec = l.CodRec, wClasse = l.Classe;
    auto wChave = [&](TTextoSQL& t) {
      t << " where BDCODEMP = " << prEmpresa << "   and BDCODPERIODO = " << prPeriodo << "   and BDREFERENCIA = "
        << prReferencia << "   and BDCODQDIME = " << wQuadro << "   and BDNUMCAMPO = " << wCampo;
    };
    // The old links of the row, and with them their obligations of origin 137.
    TTextoSQL d("delete from TOL_OKA_EMP_TDIMEQ12_E116");
    wChave(d);
    c.ExecSQL(d.Texto());
    if (TTOL_OKA_EMP_PADRAO_E116MGR::PodeLancarAjuste(c, wValor, wCodRec, wClasse, wConfSped)) {
      if (!wE116) {
        wE116.reset(TOKA_EMP_TAJUICMSE116MGR::CreateMGR(nullptr, true, true));
        wE116->SetConexao(&c);
      }
      // One order per obligation: no obligation of the company is ever overwritten.
      const int wOrdem = wE116->GetOrdemAjusteICMSE116_Integracao(prEmpresa, 0, 1);
      TTextoSQL i("UPDATE OR INSERT INTO OKA_EMP_TAJUICMSE116 (BDCODEMP, BDORDEME116250, BDCODREC, BDCODICMSREC, "
                  "BDREFERENCIA, BDDATAVCTO, BDVLRICMSREC, BDNRPROC, BDORIGEMPROC, BDDESCPROC, BDDESCCOMP, "
                  "BDCODRECVENC, BDCLAVENC, BDCODTIPO) VALUES (");
      i << prEmpresa << ", " << wOrdem << ", " << wCodRec << ", 1, " << prReferencia << ", ";
      i.Data(l.Data);
      i << ", " << wValor << ", NULL, -1, NULL, NULL, ";
      if (l.ClasseCodRec.IsNull()) i << "NULL"; else i << uOKA_EMP_TDIMEGERQ12DBMGR_::Inteiro(l.ClasseCodRec);
      i << ", ";
      if (l.ClasseNula.IsNull()) i << "NULL"; else i << wClasse;
      i << ", 137) MATCHING (BDCODEMP, BDORDEME116250)";
      c.ExecSQL(i.Texto());
      TTextoSQL v("INSERT INTO TOL_OKA_EMP_TDIMEQ12_E116 (BDCODEMP, BDORDEME116250, BDCODPERIODO, BDREFERENCIA, "
                  "BDCODQDIME, BDNUMCAMPO) VALUES (");
      v << prEmpresa << ", " << wOrdem << ", " << prPeriodo << ", " << prReferencia << ", " << wQuadro << ", " << wCampo
        << ")";
      c.ExecSQL(v.Texto());
      ++wFeitas;
    }
    // The 1926 links whose obligation the DIME made.
    TTextoSQL d2("delete from TOL_OKA_EMP_TDIMEQ12_1926 t");
    wChave(d2);
    d2 << "   and (SELECT FIRST 1 A.BDCODTIPO FROM OKA_EMP_TMOVAJU1926 A WHERE A.BDCODEMP = T.BDCODEMP AND "
          "A.BDCODSUBAPU = T.BDCODSUBAPU AND A.BDORDEM1926 = T.BDORDEM1926) = 137";
    c.ExecSQL(d2.Texto());
    if (wConfSped <= 0 || wValor.Raw() <= 0) continue;
    TTextoSQL o("select count(*) from TCODREC where BDCODREC = ");
    o << wCodRec << " and BDCODRECOF in ('2496')";
    if (uOKA_EMP_TDIMEGERQ12DBMGR_::Inteiro(c.ValorSQL(o.Texto())) == 0) continue;
    if (wSubApu < 0) wSubApu = CodigoSubApuracao(prEmpresa);
    if (wSubApu <= 0) continue;
    TYKMetodosClient wCliente(&c);
    const int wOrdem = wCliente.GetChave_OKA_EMP_TMOVAJU1926(prEmpresa, wSubApu, 1, 0);
    TTextoSQL i("UPDATE OR INSERT INTO OKA_EMP_TMOVAJU1926 (BDCODEMP, BDORDEM1926, BDREFERENCIA, BDCODREC, "
                "BDCODICMSREC, BDCLAVENC, BDDTVENCIMENTO, BDNUMPROC, BDINDPROC, BDDESCPROC, BDDESCCOMP, BDVALOR, "
                "BDCODSUBAPU, BDCODTIPO) VALUES (");
    i << prEmpresa << ", " << wOrdem << ", " << prReferencia << ", " << wCodRec << ", 1, ";
    if (l.ClasseNula.IsNull()) i << "NULL"; else i << wClasse;
    i << ", ";
    i.Data(l.Data);
    i << ", NULL, -1, NULL, NULL, " << wValor << ", " << wSubApu << ", 137) MATCHING (BDCODEMP, BDORDEM1926)";
    c.ExecSQL(i.Texto());
    TTextoSQL v("INSERT INTO TOL_OKA_EMP_TDIMEQ12_1926 (BDCODEMP, BDORDEM1926, BDCODPERIODO, BDREFERENCIA, BDCODQDIME, "
                "BDNUMCAMPO, BDCODSUBAPU) VALUES (");
    v << prEmpresa << ", " << wOrdem << ", " << prPeriodo << ", " << prReferencia << ", " << wQuadro << ", " << wCampo
      << ", " << wSubApu << ")";
    c.ExecSQL(v.Texto());
  }
  return wFeitas;
}

}  // namespace escrita
