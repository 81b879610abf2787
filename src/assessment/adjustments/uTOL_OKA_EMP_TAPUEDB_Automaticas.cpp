// The obligations to pay an ICMS assessment generates from its own worksheets (E116, E250, E316), as
// the SPED ICMS configuration of the run says, and the E116 builder on the manager of its links.

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE116DBMGR.h"
#include "assessment/adjustments/uTOL_OKA_EMP_TAPUEDB.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPEDGERDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/BlocoChaves.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DateTime_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uTOL_OKA_EMP_TAPUEDB_Automaticas_ {

constexpr const char* cChaveArvore = "APUR=E300";

bool Verdadeiro(const Variant& v) { return !v.IsNull() && SameText(Trim(v.AsString()), "TRUE"); }
int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }

// The key of an official obligation code of table 5.4 (000, 090 ...), 0 when the table lacks it.
int ChaveObrigacao(TConexaoBanco& prCon, const char* prCodigo) {
  TTextoSQL w("select first 1 BDCODICMSREC from OKA_BASE_TTABCODICMSREC where trim(BDICMSRECEXP) = ");
  w.Literal(prCodigo) << " order by BDCODICMSREC";
  return Inteiro(prCon.ValorSQL(w.Texto()));
}

// The due date of the month's own ICMS: the configuration's due day and month rule, else the
// company's state parameters; anticipated to the business day before when the setting says so.
// An empty date (with an attention) when neither has a due day.
TDateTime VencimentoICMSProprio(TConexaoBanco& prCon, TTOL_OKA_EMP_TAPUE316MGR& prDatas, int prEmp, int prRef,
                                const std::vector<Variant>& prConf, TInconsistencias_KVT* prLista,
                                const std::string& prRegistro) {
  int wDia = Inteiro(prConf[3]), wRegra = Inteiro(prConf[2]);
  bool wAntecipa = Verdadeiro(prConf[4]);
  if (wDia <= 0) {
    TTextoSQL p("select first 1 coalesce(BDDIAVCTOICMS, 0), coalesce(BDVCTOMESICMS, 0), BDANTFERIADOICMS from "
                "VW_OKA_BASE_TEMPPAREST where BDCODEMP = ");
    p << prEmp << " order by BDREFEMP desc";
    const auto l = prCon.ConsultaSQL(p.Texto());
    if (!l.empty()) {
      wDia = Inteiro(l[0][0]);
      wRegra = Inteiro(l[0][1]);
      wAntecipa = Verdadeiro(l[0][2]);
    }
  }
  if (wDia <= 0) {
    if (prLista)
      prLista->Add_Atencao("Data de vencimento do ICMS não preenchida na configuração da apuração do Sped Fiscal nem em "
                           "\"Fiscal/Estadual/Gerais\" no cadastro da empresa! Registro " +
                               prRegistro + " não gerado.",
                           false, nullptr, ciNenhum, nullptr, cChaveArvore);
    return TDateTime();
  }
  TSQLMGRDoPool wSQL;
  TTextoSQL d("select ");
  d << prEmp << " as BDCODEMP, " << prRef << " as BDREFLAN, " << wDia << " as BDDIAVCTO, " << wRegra
    << " as BDVCTOMESICMS from RDB$DATABASE";
  wSQL->CommandText(d.Texto(), eaOpen);
  prDatas.SetDataVencimento(*wSQL.Get(), false);
  TDateTime wData = prDatas.GetDataVenc();
  if (wAntecipa)
    for (int i = 0; i < 31 && !TDateTime_KVT::EhDiaUtil(prCon, prEmp, wData); ++i) wData = wData - 1;
  return wData;
}

// The due date of an obligation of a state where the company has an ST registration (its due day,
// last-day flag and class); empty when it has none there.
TDateTime VencimentoInscricao(TTOL_OKA_EMP_TAPUE316MGR& prDatas, int prEmp, int prRef, int prUF) {
  TSQLMGRDoPool wSQL;
  TTextoSQL w("select c.BDCODEMP, c.BDCODUFCONSUB, coalesce(c.BDDIAVCTO, 0) as BDDIAVCTO, c.BDULTDIAMES, "
              "coalesce(c.BDCLASSEVENC, 0) as BDCLASSEVENC, ");
  w << prRef << " as BDREFLAN from OKA_EMP_TCONSUB c where c.BDCODEMP = " << prEmp << " and c.BDCODUFCONSUB = " << prUF;
  wSQL->CommandText(w.Texto(), eaOpen);
  if (wSQL->Eof()) return TDateTime();
  prDatas.SetDataVencimento(*wSQL.Get(), true);
  return prDatas.GetDataVenc();
}

void Executa(TConexaoBanco& prCon, const std::string& prSQL) {
  if (!prSQL.empty()) prCon.ExecSQL(prSQL);
}

// The E116 of the month: ICMS to pay (000) and special debits (090).
void GeraE116(TConexaoBanco& prCon, TTOL_OKA_EMP_TAPUE316MGR& prDatas, int prEmp, int prPer, int prRef,
              const std::vector<Variant>& prConf, int prReceitaEmpresa, TInconsistencias_KVT* prLista) {
  struct TParte {
    int Item;
    const char* Codigo;
  };
  const double wValores[] = {TOKA_EMP_TICMSSPEDGERMGR::ValorE110(prEmp, prPer, prRef, 12),
                             TOKA_EMP_TICMSSPEDGERMGR::ValorE110(prEmp, prPer, prRef, 14)};
  const TParte wPartes[] = {{12, "000"}, {14, "090"}};
  if (!(wValores[0] > 0) && !(wValores[1] > 0)) return;
  const TDateTime wVenc = VencimentoICMSProprio(prCon, prDatas, prEmp, prRef, prConf, prLista, "E116");
  if (wVenc.IsEmpty()) return;
  const int wReceita = prReceitaEmpresa > 0          ? prReceitaEmpresa
                       : Inteiro(prConf[0]) > 0 ? Inteiro(prConf[0])
                                                : Inteiro(prConf[5]);
  if (wReceita <= 0 && prLista)
    prLista->Add_Atencao("Código de receita do E116 não informado na configuração da apuração do Sped Fiscal: o E116 "
                         "gerado sai sem ele.",
                         false, nullptr, ciNenhum, nullptr, cChaveArvore);
  TComponent wDono(nullptr);
  auto* wE116 = TOKA_EMP_TAJUICMSE116MGR::CreateMGR(&wDono, true);
  for (int i = 0; i < 2; ++i) {
    if (!(wValores[i] > 0)) continue;
    const int wChave = ChaveObrigacao(prCon, wPartes[i].Codigo);
    if (wChave == 0) {
      if (prLista)
        prLista->Add_Atencao(std::string("Código de obrigação ") + wPartes[i].Codigo +
                                 " não cadastrado na tabela de obrigações do ICMS a recolher: E116 não gerado.",
                             false, nullptr, ciNenhum, nullptr, cChaveArvore);
      continue;
    }
    const int wOrdem = wE116->GetOrdemAjusteICMSE116_Integracao(prEmp, 0, 1);
    Executa(prCon, TTOL_OKA_EMP_TAPUE116MGR::GeraInsertE116(prEmp, prRef, wChave, wReceita, Inteiro(prConf[1]), wVenc,
                                                           wValores[i], wOrdem));
    Executa(prCon, TTOL_OKA_EMP_TAPUE116MGR::GeraInsertTOL(prEmp, wOrdem, prPer, prRef));
  }
}

// The E316 of the month's states: the worksheet's DIFAL and FCP to pay where the state assesses them
// (DifalApu), the documents' per state with a registration (CIE), the documents' one by one to the
// other states (SIE).
void GeraE316(TConexaoBanco& prCon, int prEmp, int prPer, int prRef, TInconsistencias_KVT* prLista) {
  TComponent wDono(nullptr);
  auto* g = TTOL_OKA_EMP_TAPUE316MGR::CreateMgr(&wDono, true);
  auto* wE316 = TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(&wDono, true);
  auto wOrdem = [&] { return wE316->GetOrdemLancamentoE316(prEmp, 0, 1); };
  const char* const cColunas[] = {"BDVALORDIFAL", "BDVALORFCP"};
  g->GetDadosE316AUTDifalApu(prEmp, prRef);
  for (g->First(); !g->Eof(); g->Next())
    for (const char* c : cColunas)
      if (g->CampoMoeda(c).Raw() != 0) Executa(prCon, g->GeraInsertDifalApu(prLista, c, wOrdem()));
  g->GetDadosE316AUTCIE(prEmp, prRef);
  for (g->First(); !g->Eof(); g->Next()) {
    g->SetDataVenc(VencimentoInscricao(*g, prEmp, prRef, g->CampoInteiro("BDCODUF")));
    for (const char* c : cColunas)
      if (g->CampoMoeda(c).Raw() != 0) Executa(prCon, g->GeraInsertCIE(c, wOrdem()));
  }
  // The states the worksheet's obligations cover are left out of the per-document ones.
  g->CommandText(GetDadosE316AUTSIE_UTIL(std::to_string(prEmp), prRef, false, true), eaOpen);
  for (g->First(); !g->Eof(); g->Next())
    for (const char* c : cColunas)
      if (g->CampoMoeda(c).Raw() != 0) Executa(prCon, g->GeraInsertSIE(c, wOrdem()));
  Executa(prCon, g->GeraInsertTOL(prEmp, prPer, prRef));
}

// The E250 of the month: the worksheet's ICMS-ST to pay of the company's own state (DifalApu), the
// documents' per state with a registration (CIE), one by one to the other states (SIE).
void GeraE250(TConexaoBanco& prCon, TTOL_OKA_EMP_TAPUE316MGR& prDatas, int prEmp, int prPer, int prRef,
              const std::vector<Variant>& prConf, TInconsistencias_KVT* prLista) {
  (void)prPer;
  TComponent wDono(nullptr);
  auto* g = TTOL_OKA_EMP_TAPUE250MGR::CreateMgr(&wDono, true);
  auto* wE250 = TOKA_EMP_TAJUICMSSTE250MGR::CreateMGR(&wDono, true);
  auto wGrava = [&](const std::function<std::string(int)>& prInsert) {
    const int wOrdem = wE250->GetOrdemAjusteICMSSTE250_Integracao(prEmp, 1);
    const std::string w = prInsert(wOrdem);
    if (w.empty()) return;
    Executa(prCon, w);
    Executa(prCon, g->GeraInsertTOL(wOrdem));
  };
  g->GetDadosE250AUTDifalApu(prEmp, prRef);
  if (!g->Eof()) {
    const TDateTime wVenc = VencimentoICMSProprio(prCon, prDatas, prEmp, prRef, prConf, prLista, "E250");
    if (!wVenc.IsEmpty()) {
      TSQLMGRDoPool wDados;
      TTextoSQL d("select ");
      d << Inteiro(prConf[6]) << " as BDCODRECEITAE250, cast(null as integer) as BDCLASSEE250 from RDB$DATABASE";
      wDados->CommandText(d.Texto(), eaOpen);
      for (g->First(); !g->Eof(); g->Next())
        if (g->CampoMoeda("BDVALOR").Raw() != 0)
          wGrava([&](int o) { return g->GeraInsertDifalApu(g->CampoMoeda("BDVALOR").ToDouble(), wVenc, *wDados.Get(), o); });
    }
  }
  g->GetDadosE250AUTCIE(prEmp, prRef);
  for (g->First(); !g->Eof(); g->Next()) {
    const TDateTime wVenc = VencimentoInscricao(prDatas, prEmp, prRef, g->CampoInteiro("BDCODUF"));
    for (int f = 0; f < 2; ++f) {
      const double v = g->CampoMoeda(f == 0 ? "BDVALOR" : "BDVALORFCP").ToDouble();
      if (v > 0) wGrava([&](int o) { return g->GeraInsertCIE(f, v, wVenc, o); });
    }
  }
  g->GetDadosE250AUTSIE(prEmp, prRef);
  for (g->First(); !g->Eof(); g->Next())
    for (int f = 0; f < 2; ++f) {
      const double v = g->CampoMoeda(f == 0 ? "BDVALOR" : "BDVALORFCP").ToDouble();
      if (v > 0) wGrava([&](int o) { return g->GeraInsertSIE(f, v, o); });
    }
}

// The key of official revenue code prCodigo in state prUF (TCODREC): the one registered, else a new
// row of the code for that state.
int ChaveReceita(TConexaoBanco& prCon, int prUF, const std::string& prCodigo) {
  TTextoSQL w("select min(BDCODREC) from TCODREC where trim(BDCODRECOF) = ");
  w.Literal(prCodigo) << " and BDCODUF = " << prUF;
  const int wChave = Inteiro(prCon.ValorSQL(w.Texto()));
  if (wChave > 0) return wChave;
  // (from the codes' sequence, above every stored key: another run registering a code meanwhile
  // holds a key of its own)
  const int wNova = static_cast<int>(ReservaBlocoChaves(prCon, "GEN_CHAVE_CODREC", {"TCODREC", "BDCODREC", ""}, 0, 1));
  TTextoSQL i("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (");
  i << wNova << ", ";
  i.Literal("Código de receita " + prCodigo) << ", ";
  i.Literal(prCodigo) << ", " << prUF << ")";
  prCon.ExecSQL(i.Texto());
  return wNova;
}

// Whether the month holds obligations of table prTabela that no assessment generated (typed, or
// imported from a file): the links of the run's earlier obligations are gone by then.
bool ObrigacoesForaDaApuracao(TConexaoBanco& prCon, const char* prTabela, int prEmp, int prRef) {
  TTextoSQL w("select count(*) from ");
  w.Identificador(prTabela) << " where BDCODEMP = " << prEmp << " and BDREFERENCIA = " << prRef;
  return Inteiro(prCon.ValorSQL(w.Texto())) > 0;
}

std::string SiglaUF(TConexaoBanco& prCon, int prUF) {
  TTextoSQL w("select trim(BDSIGLAUF) from TUF where BDCODUF = ");
  w << prUF;
  const Variant v = prCon.ValorSQL(w.Texto());
  return v.IsNull() ? std::string() : v.AsString();
}

// The company's revenue codes on the E250 and E316 the run generated (their links name the period):
// each row takes the code of its state; an FCP obligation (006) keeps a code the generator found.
void AplicaCodigosReceitaEmpresa(TConexaoBanco& prCon, int prEmp, int prPer, int prRef,
                                 const TCodigosReceitaEmpresa& prCodigos) {
  struct TTabela {
    const char* Tabela;
    const char* Vinculo;
    const char* OrdemVinculo;
    const std::string& Lista;
  };
  const TTabela cTabelas[] = {{"OKA_EMP_TAJUICMSSTE250", "TOL_OKA_EMP_TAPUE250", "BDORDEME250", prCodigos.ST},
                              {"OKA_EMP_TAJUICMSSTE316", "TOL_OKA_EMP_TAPUE316", "BDORDEME116250", prCodigos.DIFAL}};
  for (const TTabela& t : cTabelas) {
    if (t.Lista.empty()) continue;
    TTextoSQL q("select o.BDORDEME116250, o.BDCODUF, coalesce(o.BDCODREC, 0), trim(c.BDICMSRECEXP) from ");
    q.Identificador(t.Tabela) << " o join ";
    q.Identificador(t.Vinculo) << " v on v.BDCODEMP = o.BDCODEMP and v.";
    q.Identificador(t.OrdemVinculo) << " = o.BDORDEME116250 left join OKA_BASE_TTABCODICMSREC c on c.BDCODICMSREC = "
                                       "o.BDCODICMSREC where o.BDCODEMP = "
                                    << prEmp << " and v.BDCODPERIODO = " << prPer << " and v.BDREFERENCIA = " << prRef;
    for (const auto& l : prCon.ConsultaSQL(q.Texto())) {
      const int wUF = Inteiro(l[1]);
      const std::string wCodigo = CodigoReceitaDaUF(t.Lista, SiglaUF(prCon, wUF));
      if (wCodigo.empty() || wUF <= 0) continue;
      if (!l[3].IsNull() && l[3].AsString() == "006" && Inteiro(l[2]) > 0) continue;
      TTextoSQL u("update ");
      u.Identificador(t.Tabela) << " set BDCODREC = " << ChaveReceita(prCon, wUF, wCodigo)
                                << " where BDCODEMP = " << prEmp << " and BDORDEME116250 = " << Inteiro(l[0]);
      prCon.ExecSQL(u.Texto());
    }
  }
}

}  // namespace uTOL_OKA_EMP_TAPUEDB_Automaticas_

using namespace uTOL_OKA_EMP_TAPUEDB_Automaticas_;

int ChaveCodigoReceitaUF(int prCodEmp, int prUF, const std::string& prCodigo) {
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  int wUF = prUF;
  if (wUF <= 0) {
    TTextoSQL u("select coalesce(E.BDCODUF, C.BDCODUF) from TEMPRESAS E left join TCIDADE C on C.BDCODCID = E.BDCODCID "
                "where E.BDCODEMP = ");
    u << prCodEmp;
    wUF = Inteiro(wCon.ValorSQL(u.Texto()));
  }
  return wUF > 0 ? ChaveReceita(wCon, wUF, prCodigo) : 0;
}

TCodigosReceitaEmpresa CodigosReceitaEmpresa(int prCodEmp, int prReferencia) {
  TTextoSQL w("select first 1 trim(BDCODRECICMS), trim(BDCODRECST), trim(BDCODRECDIFAL) from OKA_INT_TSPEDICMS where "
              "BDCODEMP = ");
  w << prCodEmp << " and BDREFERENCIA <= " << prReferencia << " order by BDREFERENCIA desc";
  const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  TCodigosReceitaEmpresa r;
  if (l.empty()) return r;
  auto t = [&](int i) { return l[0][i].IsNull() ? std::string() : l[0][i].AsString(); };
  r.ICMS = t(0);
  r.ST = t(1);
  r.DIFAL = t(2);
  return r;
}

namespace uTOL_OKA_EMP_TAPUEDB_Automaticas_ {
// The items of a list, blanks around them dropped.
std::vector<std::string> ItensListaReceita(const std::string& prLista) {
  std::vector<std::string> w;
  std::string c;
  for (std::size_t i = 0; i <= prLista.size(); ++i) {
    if (i == prLista.size() || prLista[i] == ',') {
      w.push_back(Trim(c));
      c.clear();
    } else {
      c += prLista[i];
    }
  }
  return w;
}
}  // namespace uTOL_OKA_EMP_TAPUEDB_Automaticas_

std::string CodigoReceitaDaUF(const std::string& prLista, const std::string& prUF) {
  std::string wGeral;
  for (const std::string& i : ItensListaReceita(prLista)) {
    const auto p = i.find('=');
    if (p == std::string::npos) {
      if (wGeral.empty()) wGeral = i;
    } else if (SameText(Trim(i.substr(0, p)), prUF)) {
      return Trim(i.substr(p + 1));
    }
  }
  return wGeral;
}

std::vector<std::string> UFsListaCodigosReceita(const std::string& prLista) {
  std::vector<std::string> w;
  for (const std::string& i : ItensListaReceita(prLista))
    if (const auto p = i.find('='); p != std::string::npos) w.push_back(UpperCase(Trim(i.substr(0, p))));
  return w;
}

std::string ProblemaListaCodigosReceita(const std::string& prLista) {
  std::vector<std::string> wVistos;
  for (const std::string& i : ItensListaReceita(prLista)) {
    if (i.empty()) return "item vazio na lista";
    const auto p = i.find('=');
    const std::string wUF = p == std::string::npos ? std::string("*") : UpperCase(Trim(i.substr(0, p)));
    const std::string wCodigo = p == std::string::npos ? i : Trim(i.substr(p + 1));
    if (wUF != "*" && (wUF.size() != 2 || !std::isalpha(static_cast<unsigned char>(wUF[0])) ||
                       !std::isalpha(static_cast<unsigned char>(wUF[1]))))
      return "UF inválida \"" + Trim(i.substr(0, p)) + "\"";
    if (wCodigo.empty()) return "código vazio" + (wUF == "*" ? std::string() : " para " + wUF);
    if (wCodigo.size() > 10) return "código \"" + wCodigo + "\" com mais de 10 caracteres";
    for (unsigned char c : wCodigo)
      if (!std::isalnum(c) && c != '.' && c != '-' && c != '/') return "código \"" + wCodigo + "\" com caractere inválido";
    if (std::find(wVistos.begin(), wVistos.end(), wUF) != wVistos.end())
      return wUF == "*" ? "dois códigos sem UF" : "UF " + wUF + " repetida";
    wVistos.push_back(wUF);
  }
  return {};
}

TTOL_OKA_EMP_TAPUE116MGR* TTOL_OKA_EMP_TAPUE116MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTOL_OKA_EMP_TAPUE116MGR>(prOwner, LigacaoVinculoApuracao("TOL_OKA_EMP_TAPUE116", prCad));
}

std::string TTOL_OKA_EMP_TAPUE116MGR::GeraInsertE116(int prCodEmp, int prReferencia, int prCodICMSRec, int prCodRec,
                                                     int prClasseVenc, TDateTime prVencimento, double prValor,
                                                     int prOrdem) {
  if (!(prValor > 0)) return "";
  TTextoSQL w(
      "insert into OKA_EMP_TAJUICMSE116 (BDCODEMP, BDORDEME116250, BDREFERENCIA, BDCODICMSREC, BDCODREC, BDCLAVENC, "
      "BDDATAVCTO, BDVLRICMSREC, BDORIGEMPROC, BDCODTIPO) values (");
  w << prCodEmp << ", " << prOrdem << ", " << prReferencia << ", " << prCodICMSRec << ", ";
  if (prCodRec > 0)
    w << prCodRec;
  else
    w << "null";
  w << ", ";
  if (prClasseVenc > 0)
    w << prClasseVenc;
  else
    w << "null";
  w << ", ";
  w.Data(prVencimento);
  w << ", " << Currency(prValor) << ", -1, 141)";
  return w.Texto();
}

std::string TTOL_OKA_EMP_TAPUE116MGR::GeraInsertTOL(int prCodEmp, int prOrdem, int prCodPeriodo, int prReferencia) {
  TTextoSQL w("insert into TOL_OKA_EMP_TAPUE116 (BDCODEMP, BDORDEME116250, BDCODPERIODO, BDREFERENCIA) values (");
  w << prCodEmp << ", " << prOrdem << ", " << prCodPeriodo << ", " << prReferencia << ")";
  return w.Texto();
}

void GeraObrigacoesAutomaticasApuracao(int prCodEmp, int prCodPeriodo, int prReferencia, int prCodConfICMSSped,
                                       TInconsistencias_KVT* prLista) {
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  // What an earlier run of the key generated leaves with its links (database triggers).
  for (const char* t : {"TOL_OKA_EMP_TAPUE116", "TOL_OKA_EMP_TAPUE316", "TOL_OKA_EMP_TAPUE250"}) {
    TTextoSQL d("delete from ");
    d.Identificador(t) << " where BDCODEMP = " << prCodEmp << " and BDCODPERIODO = " << prCodPeriodo
                       << " and BDREFERENCIA = " << prReferencia;
    wCon.ExecSQL(d.Texto());
  }
  TTextoSQL c("select BDCODREC, BDCLASSEE116, BDVENCIMENTOE116, BDDIAVENCIMENTOE116, BDANTECIPARE116, "
              "BDCODRECEITAE116, BDCODRECEITAE250, BDGERAE116, BDGERARE316AUT from OKA_BASE_TCONFICMSSPED where "
              "BDCODCONFICMSSPED = ");
  c << prCodConfICMSSped;
  const auto l = wCon.ConsultaSQL(c.Texto());
  if (l.empty()) return;
  const std::vector<Variant>& wConf = l[0];
  TComponent wDono(nullptr);
  auto* wDatas = TTOL_OKA_EMP_TAPUE316MGR::CreateMgr(&wDono, true);
  const TCodigosReceitaEmpresa wCodigos = CodigosReceitaEmpresa(prCodEmp, prReferencia);
  int wReceitaICMS = 0;
  if (!wCodigos.ICMS.empty()) {
    TTextoSQL u("select coalesce(E.BDCODUF, C.BDCODUF) from TEMPRESAS E left join TCIDADE C on C.BDCODCID = E.BDCODCID "
                "where E.BDCODEMP = ");
    u << prCodEmp;
    const int wUF = Inteiro(wCon.ValorSQL(u.Texto()));
    if (wUF > 0) wReceitaICMS = ChaveReceita(wCon, wUF, wCodigos.ICMS);
  }
  // The company's codes generate what the configuration would not, but never beside obligations of
  // the same kind the month already holds (a month imported from its EFD file brings its own).
  auto PorCodigos = [&](const char* prTabela) {
    return wCodigos.Algum() && !ObrigacoesForaDaApuracao(wCon, prTabela, prCodEmp, prReferencia);
  };
  if (Verdadeiro(wConf[7]) || PorCodigos("OKA_EMP_TAJUICMSE116"))
    GeraE116(wCon, *wDatas, prCodEmp, prCodPeriodo, prReferencia, wConf, wReceitaICMS, prLista);
  const bool wE316 = Verdadeiro(wConf[8]) || PorCodigos("OKA_EMP_TAJUICMSSTE316");
  const bool wE250 = Verdadeiro(wConf[8]) || PorCodigos("OKA_EMP_TAJUICMSSTE250");
  if (wE316) GeraE316(wCon, prCodEmp, prCodPeriodo, prReferencia, prLista);
  if (wE250) GeraE250(wCon, *wDatas, prCodEmp, prCodPeriodo, prReferencia, wConf, prLista);
  if (wE316 || wE250) AplicaCodigosReceitaEmpresa(wCon, prCodEmp, prCodPeriodo, prReferencia, wCodigos);
}

}  // namespace escrita
