// The cash-register readings of block C (C400 to C490) and of block D (D350 to D390): one ordered
// walk over the aggregate's Redução Z data set.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "export/sped_fiscal/uBlocoC.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uBlocoCC400_ {

// One analytic total of a reading, by CST, CFOP and rate.
struct TRegistroTipoC490 {
  std::string CST_ICMS;
  std::string CFOP;
  Currency ALIQ_ICMS;
  Currency VL_OPR;
  Currency VL_BC_ICMS;
  Currency VL_ICMS;
  int COD_OBS = 0;
  std::string COD_OBS_EXP;
};

// One row of the readings' totals by rate.
struct TAliquotaMRC {
  int Parte = 1;  // 1 ICMS, 2 ISS
  Currency AliqICMS, BaseICMS, VlrICMS, AliqISS, BaseISS;
};

// The partial totals of a reading: column and code (index 1 to 18; 5 is the rate of 4).
struct TTotalParcial {
  const char* Campo;
  const char* Codigo;
};
constexpr TTotalParcial cTotais[19] = {
    {"", ""},
    {"BDNAOINCIDICMS", "N"},        {"BDSTICMS", "F"},           {"BDISENTASICMS", "I"},
    {"BDISSQN", "S"},               {"BDALIQISSQN", ""},         {"BDISENTASISS", "IS1"},
    {"BDNAOINCIDISS", "NS1"},       {"BDVALOPNFISCAIS", "OPNF"}, {"BDVALCANCOPNFISCAIS", "CAN-O"},
    {"BDVALACREOPNFISCAIS", "AO"},  {"BDVALDESCOPNFISCAIS", "DO"}, {"BDVALIOF", "IOF"},
    {"BDVALCANCICMS", "CAN-T"},     {"BDVALACREICMS", "AT"},     {"BDVALDESCICMS", "DT"},
    {"BDVALCANCISSQN", "CAN-S"},    {"BDVALACREISSQN", "AS"},    {"BDVALDESCISSQN", "DS"},
};

// The columns of the current row, by the line base's readers.
namespace col = arquivo::colunas;
// A unit value column (a missing column is 0).
arquivo::TValorCampo Unit6(TDAOFactory& d, const char* c) {
  TField* f = d.FindField(c);
  return f ? arquivo::TValorCampo(*f) : arquivo::TValorCampo(0.0);
}
Currency Moeda(TDAOFactory& d, const char* c) {
  TField* f = d.FindField(c);
  return f && !f->IsNull() ? Currency(f->AsFloat()) : Currency();
}
bool Nulo(TDAOFactory& d, const char* c) {
  TField* f = d.FindField(c);
  return !f || f->IsNull();
}
// A value's text as the data set gives it (18 -> "18", 12.25 -> "12,25").
std::string TextoValor(Currency v) { return FormatFloat("0.####", v.ToDouble()); }
// The rate code of a partial total: 18 -> "1800", 7 -> "0700", 4.5 -> "0450".
std::string CodigoAliquota(Currency v) { return PadLeft(SoNumeros(FormatFloat("#0.00", v.ToDouble())), 4, '0'); }
bool Cancelado(int prSituacao) {
  for (int c : TVerificaoNotasCanceladas::GetCodCanceladas())
    if (c == prSituacao) return true;
  return false;
}
bool CstSemBase(const std::string& c) { return c == "030" || c == "040" || c == "041" || c == "050" || c == "060"; }

}  // namespace uBlocoCC400_

// The walk's state: the remembered row, the per-reading lists, the totals by rate of the readings.
struct TPercursoC400 {
  TDaoC400MRC* D = nullptr;
  int Perfil = 0;
  bool BlocoD = false;
  bool GerarC490 = false;
  TStringListWriter* Saida = nullptr;
  std::string nrmaq, seriemaq, tipomaq, valgtini;
  double DATAREDZ = 0;
  int POSCRO = 0, POSCRZ = 0, OrdemC425 = 0, ORDEMTOTC425 = 0;
  int EmpC425Aliq = 0, ChaveC425Aliq = 0;
  Currency AliqC425Aliq;
  std::set<std::string> ListaChavesC425Aliq, ListaTOTC425, ListaC420DupPerfilC, ListaChaveC460;
  std::map<std::string, uBlocoCC400_::TRegistroTipoC490> ListaChaveC490;
  // Profile A: by rate (in cents), CST and CFOP.
  std::map<std::tuple<int64_t, std::string, std::string>, uBlocoCC400_::TRegistroTipoC490> TotC490;
  std::map<std::pair<int, int>, std::vector<uBlocoCC400_::TAliquotaMRC>> Aliquotas;
  const uBlocoCC400_::TAliquotaMRC* AliqAtual = nullptr;  // the rate row last found

  const arquivo::TRegistro& Reg(const arquivo::TRegistro& prC, const arquivo::TRegistro& prD) const {
    return BlocoD ? prD : prC;
  }
  const uBlocoCC400_::TAliquotaMRC* Procura(int prEmp, int prChave, Currency prAliq, bool prISS) {
    auto it = Aliquotas.find({prEmp, prChave});
    if (it == Aliquotas.end()) return nullptr;
    for (const auto& a : it->second)
      if (a.Parte == (prISS ? 2 : 1) && (prISS ? a.AliqISS : a.AliqICMS) == prAliq) return AliqAtual = &a;
    return nullptr;
  }
};

void TBlocoC::AddLinhaC400(const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores) {
  if (FPercurso->Saida) AddLinha(*FPercurso->Saida, prReg, prValores);
}

void TBlocoC::AddLinhaC400(const arquivo::TRegistro& prReg, const std::vector<arquivo::TValorCampo>& prValores) {
  if (FPercurso->Saida) AddLinha(*FPercurso->Saida, prReg, prValores);
}

bool TBlocoC::GetNovaChaveC400() const {
  TDAOFactory& d = *FPercurso->D;
  return d.FN("BDNRMAQ").AsString() != FPercurso->nrmaq || d.FN("BDSERIEMAQ").AsString() != FPercurso->seriemaq ||
         d.FN("BDTIPOMAQ").AsString() != FPercurso->tipomaq || d.FN("BDVALGTINI").AsString() != FPercurso->valgtini;
}

bool TBlocoC::GetNovaChaveC405() const {
  TDAOFactory& d = *FPercurso->D;
  return d.FN("BDDATAREDZ").AsDateTime().Value != FPercurso->DATAREDZ ||
         d.FN("BDNRMAQ").AsString() != FPercurso->nrmaq || uBlocoCC400_::col::Numero(d, "BDPOSCRO") != FPercurso->POSCRO ||
         uBlocoCC400_::col::Numero(d, "BDPOSCRZ") != FPercurso->POSCRZ;
}

void TBlocoC::GetREGC400(TfrStatusProcesso* prStatus, bool prBlocoD) {
  namespace n = uBlocoCC400_;
  if (!FDaoPrivado || !FDaoPrivado->GetDAOMRC()) return;
  auto wPercurso = std::make_unique<TPercursoC400>();
  FPercurso = wPercurso.get();
  struct TFim {
    TBlocoC* B;
    TfrStatusProcesso* S;
    int Maximo;
    ~TFim() {
      B->FPercurso = nullptr;
      if (S) {
        S->setPrimaryMaxProgress(Maximo);
        S->setPrimaryStatusProgress(0);
      }
    }
  } wFim{this, prStatus, prStatus ? prStatus->getPrimaryMaxProgress() : 0};
  TPercursoC400& p = *FPercurso;
  p.D = FDaoPrivado->GetDAOMRC();
  p.Perfil = FDaoPrivado->GetPerfil();
  p.BlocoD = prBlocoD;
  p.GerarC490 = FDaoPrivado->GetGerarC490aPartirDoC425();
  p.Saida = prBlocoD ? FListaBlocoD350 : &FListaBlocoC400;
  if (TDAOFactory* a = p.D->FDaoAliq) {
    for (a->First(); !a->Eof(); a->Next()) {
      n::TAliquotaMRC r;
      r.Parte = n::col::Numero(*a, "BDPARTE");
      r.AliqICMS = n::Moeda(*a, "BDALIQICMS");
      r.BaseICMS = n::Moeda(*a, "BDBASEICMS");
      r.VlrICMS = n::Moeda(*a, "BDVLRICMS");
      r.AliqISS = n::Moeda(*a, "BDALIQISS");
      r.BaseISS = n::Moeda(*a, "BDBASEISS");
      p.Aliquotas[{n::col::Numero(*a, "BDCODEMP"), n::col::Numero(*a, "BDCHAVE")}].push_back(r);
    }
  }
  TDAOFactory& d = *p.D;
  const bool wLan = p.Perfil != 0 || p.BlocoD;  // analytic totals from the rows
  int wPasso = p.D->CountReg() / 10;
  if (wPasso == 0) wPasso = 1;
  if (prStatus) {
    prStatus->setProcessCaption("Registro C400");
    prStatus->setPrimaryStatusLabel("Empresa: " + IntToStr(FDaoPrivado->GetCodEmp()) +
                                    " - Carregando dados registro C400, aguarde...");
    prStatus->setPrimaryMaxProgress(p.D->CountReg());
  }
  int wCount = 0;
  std::string wChaveContada;
  d.First();
  while (!d.Eof()) {
    if (prStatus && wCount % wPasso == 0 && (GetNovaChaveC400() || d.FN("BDCHAVE").AsString() != wChaveContada)) {
      prStatus->setPrimaryStatusProgress(prStatus->getPrimaryStatusProgress() + 1);
      wChaveContada = d.FN("BDCHAVE").AsString();
    }
    ++wCount;
    if (GetNovaChaveC400())
      AddLinhaC400(p.Reg(efd_icms_ipi::cC400, efd_icms_ipi::cD350),
                   {prBlocoD ? "2E" : "2D", n::col::Numero(d, "BDTIPOMAQ") + 1, SetTiraPaip(n::col::Texto(d, "BDSERIEMAQ")),
                    n::col::Numero(d, "BDNRMAQ")});
    GetREGC405();
    p.nrmaq = d.FN("BDNRMAQ").AsString();
    p.POSCRO = n::col::Numero(d, "BDPOSCRO");
    p.POSCRZ = n::col::Numero(d, "BDPOSCRZ");
    p.DATAREDZ = d.FN("BDDATAREDZ").AsDateTime().Value;
    p.seriemaq = d.FN("BDSERIEMAQ").AsString();
    p.tipomaq = d.FN("BDTIPOMAQ").AsString();
    p.valgtini = d.FN("BDVALGTINI").AsString();
    if (wLan) {
      p.OrdemC425 = n::col::Numero(d, "BDORDEMC425");
      p.ORDEMTOTC425 = n::col::Numero(d, "BDORDEMTOTC425");
    }
    d.Next();
    const bool wContinua = !d.Eof() && !GetNovaChaveC400() && !GetNovaChaveC405();
    if (!wContinua) {
      if (p.Perfil == 0) GetREGC490();
      p.TotC490.clear();
    }
    if (wLan && (d.Eof() || GetNovaChaveC405())) {
      GetREGC490Lan();
      p.ListaChaveC490.clear();
    }
  }
}

void TBlocoC::GetREGC405() {
  namespace n = uBlocoCC400_;
  TPercursoC400& p = *FPercurso;
  TDAOFactory& d = *p.D;
  const bool wNova = GetNovaChaveC400() || GetNovaChaveC405();
  if (wNova) {
    std::string wCRO = IntToStr(n::col::Numero(d, "BDPOSCRO"));
    if (wCRO.size() > 3) wCRO = wCRO.substr(wCRO.size() - 3);
    const int wCoo = n::col::Numero(d, "BDNUMCOO");
    AddLinhaC400(p.Reg(efd_icms_ipi::cC405, efd_icms_ipi::cD355),
                 {d.FN("BDDATAREDZ").AsDateTime(), wCRO, n::col::Numero(d, "BDPOSCRZ"),
                  wCoo > 0 ? wCoo : n::col::Numero(d, "BDNUMCUPFIN"), n::Moeda(d, "BDVALGTFINAL"), n::Moeda(d, "BDVALVENBRU")});
    p.ListaC420DupPerfilC.clear();
    if (n::Moeda(d, "BDVALVENBRU") > Currency()) GetREGC410();
  }
  GetREGC420(wNova);
  if (p.Perfil != 0 || p.BlocoD) SetREGC490Lan();
  else GetREGC460();
}

void TBlocoC::GetREGC410() {
  if (FPercurso->BlocoD || FPercurso->Perfil == 2) return;
  AddLinhaC400(efd_icms_ipi::cC410, {Currency(), Currency()});
}

void TBlocoC::pIncluiREGC420(const std::string& prCodigo, const std::string& prNrTot, Currency prValor) {
  AddLinhaC400(FPercurso->Reg(efd_icms_ipi::cC420, efd_icms_ipi::cD365), {prCodigo, prValor, prNrTot, {}});
}

bool TBlocoC::GetExportaC425(int prTipo, Currency prAliqICMS) const {
  static constexpr int cOrdem[4] = {1, 7, 5, 6};
  TDAOFactory& d = *FPercurso->D;
  if (uBlocoCC400_::col::Numero(d, "BDORDEMTOTC425") != cOrdem[prTipo] && FPercurso->Perfil != 2) return false;
  if (!prAliqICMS.IsZero() && prAliqICMS != uBlocoCC400_::Moeda(d, "BDALIQICMSC425")) return false;
  return true;
}

void TBlocoC::GetREGC420(bool prNovaLeitura) {
  namespace n = uBlocoCC400_;
  TPercursoC400& p = *FPercurso;
  TDAOFactory& d = *p.D;
  const int wEmp = n::col::Numero(d, "BDCODEMP");
  const int wChave = n::col::Numero(d, "BDCHAVE");
  auto Fixos = [&](int prDe) {
    for (int i = prDe; i <= 18; ++i) {
      if (i == 5 || (i < 4 && prDe >= 4)) continue;
      const Currency v = n::Moeda(d, n::cTotais[i].Campo);
      if (!(v > Currency())) continue;
      std::string c = n::cTotais[i].Codigo;
      if (i <= 3) c += "1";
      if (i == 4) c += n::CodigoAliquota(n::Moeda(d, "BDALIQISSQN"));
      pIncluiREGC420(c, i == 4 ? "1" : "", v);
    }
  };
  if (p.Perfil == 0 && !p.BlocoD) {
    if (!prNovaLeitura) return;
    Fixos(1);
    // The ICMS rates of the reading in ascending order (the ISS part of the totals by rate carries
    // no ICMS rate and writes nothing here).
    auto it = p.Aliquotas.find({wEmp, wChave});
    if (it == p.Aliquotas.end()) return;
    std::vector<const n::TAliquotaMRC*> w;
    for (const auto& a : it->second)
      if (a.Parte == 1) w.push_back(&a);
    std::stable_sort(w.begin(), w.end(), [](auto* a, auto* b) { return a->AliqICMS < b->AliqICMS; });
    for (const auto* a : w) pIncluiREGC420("T" + n::CodigoAliquota(a->AliqICMS), "1", a->BaseICMS);
    return;
  }
  const int wOrdemTot = n::col::Numero(d, "BDORDEMTOTC425");
  const Currency wAliq = n::Moeda(d, "BDALIQICMSC425");
  const std::string wGrupo = IntToStr(wEmp) + "." + IntToStr(wChave) + "." + IntToStr(n::col::Numero(d, "BDORDEMC425")) +
                             "." + IntToStr(wOrdemTot) + "." + n::TextoValor(wAliq);
  if (p.ListaChavesC425Aliq.count(wGrupo)) return;
  const bool wMesmaLeitura = wEmp == p.EmpC425Aliq && wChave == p.ChaveC425Aliq;
  if (!wMesmaLeitura) {
    p.ListaTOTC425.clear();
    p.ListaChavesC425Aliq.clear();
    Fixos(4);
  }
  // The rate's C420 (ICMS, else ISS) and, when asked, its item summary.
  auto TotalAliquota = [&](bool prComItem) {
    if (const n::TAliquotaMRC* a = p.Procura(wEmp, wChave, wAliq, false)) {
      pIncluiREGC420("T" + n::CodigoAliquota(a->AliqICMS), "0", a->BaseICMS);
      if (prComItem && GetExportaC425(0, a->AliqICMS)) GetREGC425();
    } else if (const n::TAliquotaMRC* b = p.Procura(wEmp, wChave, wAliq, true)) {
      pIncluiREGC420("S" + n::CodigoAliquota(b->AliqISS), "0", b->BaseISS);
      if (prComItem && GetExportaC425(0, b->AliqISS)) GetREGC425();
    }
  };
  if (wOrdemTot == 1) {
    if (wMesmaLeitura && wAliq == p.AliqC425Aliq) {
      if (n::col::Numero(d, "BDORDEMC425") != p.OrdemC425 && p.AliqAtual) {
        const Currency a = p.AliqAtual->Parte == 1 ? p.AliqAtual->AliqICMS : p.AliqAtual->AliqISS;
        if (GetExportaC425(0, a)) GetREGC425();
      }
    } else {
      TotalAliquota(true);
    }
  } else {
    for (int i = 1; i <= 3; ++i) {
      if (!(wOrdemTot == p.ORDEMTOTC425 && wMesmaLeitura)) {
        const Currency v = n::Moeda(d, n::cTotais[i].Campo);
        if (v > Currency() && (GetExportaC425(i, Currency()) || (wOrdemTot == 999 && !p.ListaTOTC425.count(IntToStr(i))))) {
          const std::string c = std::string(n::cTotais[i].Codigo) + "1";
          const std::string t = IntToStr(wEmp) + "|" + IntToStr(wChave) + "|" + c + "|" + n::TextoValor(v);
          if (!p.ListaC420DupPerfilC.count(t)) {
            pIncluiREGC420(c, "", v);
            p.ListaC420DupPerfilC.insert(t);
          }
          p.ListaTOTC425.insert(IntToStr(i));
        }
      }
      if (GetExportaC425(i, Currency())) GetREGC425();
    }
    if (wOrdemTot == 999 && !(wOrdemTot == p.ORDEMTOTC425 && wMesmaLeitura && wAliq == p.AliqC425Aliq))
      TotalAliquota(false);
  }
  p.EmpC425Aliq = wEmp;
  p.ChaveC425Aliq = wChave;
  p.AliqC425Aliq = wAliq;
  p.ListaChavesC425Aliq.insert(wGrupo);
}

void TBlocoC::GetREGC425() {
  namespace n = uBlocoCC400_;
  TPercursoC400& p = *FPercurso;
  TDAOFactory& d = *p.D;
  if (p.Perfil == 2 || (p.BlocoD && p.Perfil != 0)) return;
  if (p.BlocoD) {
    AddLinhaC400(efd_icms_ipi::cD370, {FDaoPrivado->GetCidadeIBGE(n::col::Numero(d, "BDCODCIDC425"), false),
                                       n::Moeda(d, "BDVLRACUC425"), n::Moeda(d, "BDQTDACUC425"),
                                       n::Moeda(d, "BDBASEICMSC490"), n::Moeda(d, "BDVLRICMSC490")});
    return;
  }
  // A rate without item summary has no product to write.
  const int wProd = n::col::Numero(d, "BDCODPRODC425");
  if (wProd == 0) return;
  const std::string wSaida = n::col::Texto(d, "BDCODSAIDA");
  if (FGuardaCodigos) FGuardaCodigos->SetSearchPro(wProd, wSaida, "");
  const std::string wUnid = SetTiraPaip(FDaoPrivado->GetUnidadeProduto(IntToStr(wProd)));
  if (!wUnid.empty() && FGuardaCodigos) FGuardaCodigos->SetSearchUM(wUnid);
  AddLinhaC400(efd_icms_ipi::cC425, {SetTiraPaip(wSaida.empty() ? IntToStr(wProd) : wSaida), n::Moeda(d, "BDQTDACUC425"),
                                     arquivo::TextoUnidade(wUnid), n::Moeda(d, "BDVLRACUC425"),
                                     n::Moeda(d, "BDVLRPISC425"), n::Moeda(d, "BDVLRCOFINSC425")});
}

void TBlocoC::GetREGC460() {
  namespace n = uBlocoCC400_;
  TPercursoC400& p = *FPercurso;
  TDAOFactory& d = *p.D;
  if (n::Nulo(d, "BDNUMDOCCOO") && n::Nulo(d, "BDDATAEMI")) return;
  const std::string wChave = d.FN("BDCODEMP").AsString() + "." + d.FN("BDNRMAQ").AsString() + "." +
                             d.FN("BDDATAREDZ").AsString() + "." + d.FN("BDPOSCRO").AsString() + "." +
                             d.FN("BDPOSCRZ").AsString() + "." + d.FN("BDDOCFIS").AsString() + "." +
                             d.FN("BDNUMDOCCOO").AsString() + "." + d.FN("BDDATAEMI").AsString() + "." +
                             d.FN("BDCHAVE").AsString();
  if (p.ListaChaveC460.insert(wChave).second) {
    const int wSit = n::col::Numero(d, "BDCODSITNF");
    std::vector<arquivo::TValorCampo> c{n::col::Texto(d, "BDDOCFIS"), PadLeft(IntToStr(wSit), 2, '0'),
                                        n::col::Numero(d, "BDNUMDOCCOO")};
    if (n::Cancelado(wSit)) {
      c.resize(efd_icms_ipi::cC460.Campos.size());
    } else {
      c.emplace_back(n::Nulo(d, "BDDATAEMI") ? arquivo::TValorCampo() : arquivo::TValorCampo(d.FN("BDDATAEMI").AsDateTime()));
      c.emplace_back(n::Moeda(d, "BDVALTOT"));
      c.emplace_back(n::Moeda(d, "BDVALPIS"));
      c.emplace_back(n::Moeda(d, "BDVALCOFINS"));
      const std::string wDoc = n::col::Texto(d, "BDCGCTER");
      c.emplace_back(wDoc.empty() ? std::string() : fRetornaCPF_CNPJ_Branco(TiraTodosSinais(wDoc)));
      c.emplace_back(wDoc.empty() ? std::string() : SetTiraPaip(n::col::Texto(d, "BDNOMETER")));
    }
    AddLinhaC400(efd_icms_ipi::cC460, c);
  }
  GetREGC470();
}

void TBlocoC::GetREGC470() {
  namespace n = uBlocoCC400_;
  TDAOFactory& d = *FPercurso->D;
  if (n::Cancelado(n::col::Numero(d, "BDCODSITNF"))) return;
  // A document without items writes no item line.
  if (n::Nulo(d, "BDORDEMITEM")) return;
  const Currency wQtd = n::Moeda(d, "BDQTDITEM");
  const Currency wCanc = n::Moeda(d, "BDQTDITEMCAN");
  if (wQtd > Currency() && wCanc == wQtd) return;
  const int wProd = n::col::Numero(d, "BDCODPROD");
  const std::string wSaida = n::col::Texto(d, "BDCODSAIDA");
  if (FGuardaCodigos) FGuardaCodigos->SetSearchPro(wProd, wSaida, "");
  std::string wUnid = SetTiraPaip(n::col::Texto(d, "BDAPEUNIMEDFAT"));
  if (wUnid.empty()) wUnid = SetTiraPaip(FDaoPrivado->GetUnidadeProduto(IntToStr(wProd)));
  if (!wUnid.empty() && FGuardaCodigos) FGuardaCodigos->SetSearchUM(wUnid);
  AddLinhaC400(efd_icms_ipi::cC470,
               {SetTiraPaip(wSaida.empty() ? (wProd ? IntToStr(wProd) : std::string()) : wSaida), wQtd, wCanc,
                arquivo::TextoUnidade(wUnid),
                n::Moeda(d, "BDVLRTOTPRO"), n::col::Texto(d, "BDCSTICMS"), Copy(n::col::Texto(d, "BDCODNAT"), 1, 4),
                n::Moeda(d, "BDALIQICMS"), n::Moeda(d, "BDVLRPIS"), n::Moeda(d, "BDVLRCOFINS")});
  GetREGC480();
}

void TBlocoC::GetREGC480() {
  namespace n = uBlocoCC400_;
  TDAOFactory& d = *FPercurso->D;
  if (n::Nulo(d, "BDNUMDOCCOO") && n::Nulo(d, "BDDATAEMI")) return;
  const std::string wMotivo = n::col::Texto(d, "BDCODAJUR");
  if (!wMotivo.empty()) {
    // The reason's first digit (after the state letters) decides which unit values the line carries.
    const char x = wMotivo.size() > 2 ? wMotivo[2] : '0';
    auto V = [&](const char* prCampo, const char* prVazio) {
      return std::string(prVazio).find(x) != std::string::npos ? arquivo::TValorCampo() : n::Unit6(d, prCampo);
    };
    // The complement's own unit (the one its converted quantity is in) is declared in 0190 as
    // every unit a line names.
    const std::string wUnidade = SetTiraPaip(n::col::Texto(d, "BDAPEUNIMED"));
    if (!wUnidade.empty() && FGuardaCodigos) FGuardaCodigos->SetSearchUM(wUnidade);
    const std::string wUnid = arquivo::TextoUnidade(wUnidade);
    AddLinhaC400(efd_icms_ipi::cC480, {SetTiraPaip(wMotivo), n::Unit6(d, "BDQTDCONVERTIDA"), wUnid,
                  n::Unit6(d, "BDVLRUNICONVERTIDO"), V("BDVLRUNITICMSEFETIVO", "02"), V("BDVLRUNITICMSOP", "013"),
                  V("BDVLRUNITICMSOPESTOQUE", "0"), V("BDVLRUNITICMSSTESTOQUE", "0"), V("BDVLRUNITFCPSTESTOQUE", "0"),
                  V("BDVLRUNITICMSSTRESTITUIR", "03"), V("BDVLRUNITFCPSTRESTITUIR", "03"),
                  V("BDVLRUNITICMSSTCOMPLEMENTAR", "012"), V("BDVLRUNITFCPSTCOMPLEMENTAR", "012"),
                  n::col::Texto(d, "BDCSTICMS"), Copy(n::col::Texto(d, "BDCODNAT"), 1, 4)});
  }
  SetREGC490();
}

void TBlocoC::SetREGC490() {
  namespace n = uBlocoCC400_;
  TDAOFactory& d = *FPercurso->D;
  const std::string wCST = n::col::Texto(d, "BDCSTICMS");
  const std::string wCFOP = Copy(n::col::Texto(d, "BDCODNAT"), 1, 4);
  const Currency wAliq = n::Moeda(d, "BDALIQICMS");
  const Currency wValor = n::Moeda(d, "BDVLRTOTPRO");
  if (wCST.empty() && wCFOP.empty() && wAliq.IsZero() && wValor.IsZero()) return;
  // Keyed by the rate with two decimals (12,00 and 12,25 apart), then CST and CFOP.
  auto [it, wNovo] = FPercurso->TotC490.try_emplace(
      std::make_tuple(static_cast<int64_t>(std::llround(wAliq.ToDouble() * 100.0)), wCST, wCFOP));
  n::TRegistroTipoC490& r = it->second;
  if (wNovo) {
    r.CST_ICMS = wCST;
    r.CFOP = wCFOP;
    r.ALIQ_ICMS = wAliq;
  }
  r.VL_OPR = r.VL_OPR + wValor;
  // The CSTs without base carry no tax either.
  if (!n::CstSemBase(r.CST_ICMS)) {
    r.VL_BC_ICMS = r.VL_BC_ICMS + wValor;
    r.VL_ICMS = r.VL_ICMS + wValor * wAliq / Currency(100);
  }
}

void TBlocoC::GetREGC490() {
  namespace n = uBlocoCC400_;
  for (const auto& [k, r] : FPercurso->TotC490)
    AddLinhaC400(efd_icms_ipi::cC490, {r.CST_ICMS, r.CFOP, r.ALIQ_ICMS, r.VL_OPR, r.VL_BC_ICMS, r.VL_ICMS, {}});
}

void TBlocoC::SetREGC490Lan() {
  namespace n = uBlocoCC400_;
  TPercursoC400& p = *FPercurso;
  TDAOFactory& d = *p.D;
  const std::string wCST = n::col::Texto(d, "BDCSTICMSC490");
  const std::string wCFOP = Copy(n::col::Texto(d, "BDCODNATC490"), 1, 4);
  const Currency wAliq = n::Moeda(d, "BDALIQTOTC490");
  const Currency wOpr = n::Moeda(d, "BDVLROPERC490");
  const Currency wBase = n::Moeda(d, "BDBASEICMSC490");
  const Currency wICMS = n::Moeda(d, "BDVLRICMSC490");
  auto Inclui = [&](const std::string& prChave, const std::string& prCST, const std::string& prCFOP, Currency prAliq,
                    Currency prOpr, Currency prBase, Currency prICMS, int prObs, const std::string& prObsExp) {
    auto [it, wNovo] = p.ListaChaveC490.try_emplace(prChave);
    if (wNovo) {
      it->second = n::TRegistroTipoC490{prCST, prCFOP, prAliq, prOpr, prBase, prICMS, prObs, prObsExp};
      return true;
    }
    return false;
  };
  if (!wCST.empty() || !wCFOP.empty() || !wAliq.IsZero() || !wOpr.IsZero() || !wBase.IsZero() || !wICMS.IsZero()) {
    const int wObs = n::col::Numero(d, "BDCODOBSC490");
    const std::string wChave = wCST + wCFOP + n::TextoValor(wAliq) + IntToStr(wObs);
    if (!Inclui(wChave, wCST, wCFOP, wAliq, wOpr, wBase, wICMS, wObs, SetTiraPaip(n::col::Texto(d, "BDCODEXPC490"))) &&
        (p.GerarC490 || p.BlocoD)) {
      n::TRegistroTipoC490& r = p.ListaChaveC490[wChave];
      r.VL_OPR = r.VL_OPR + wOpr;
      r.VL_BC_ICMS = r.VL_BC_ICMS + wBase;
      r.VL_ICMS = r.VL_ICMS + wICMS;
    }
    return;
  }
  if (p.Perfil != 2) return;
  // Profile C without analytic rows: the totals of the reading itself.
  const Currency z;
  if (n::Moeda(d, "BDNAOINCIDICMS") > z)
    Inclui("04151020", "041", "5102", z, n::Moeda(d, "BDNAOINCIDICMS"), z, z, 0, "");
  if (n::Moeda(d, "BDSTICMS") > z) Inclui("06054050", "060", "5405", z, n::Moeda(d, "BDSTICMS"), z, z, 0, "");
  if (n::Moeda(d, "BDISENTASICMS") > z)
    Inclui("04051020", "040", "5102", z, n::Moeda(d, "BDISENTASICMS"), z, z, 0, "");
  auto it = p.Aliquotas.find({n::col::Numero(d, "BDCODEMP"), n::col::Numero(d, "BDCHAVE")});
  if (it == p.Aliquotas.end()) return;
  for (const auto& a : it->second) {
    if (a.Parte != 1) continue;
    Inclui("0005102" + n::TextoValor(a.AliqICMS), "000", "5102", a.AliqICMS, a.BaseICMS, a.BaseICMS,
           a.VlrICMS, 0, "");
  }
}

void TBlocoC::GetREGC490Lan() {
  namespace n = uBlocoCC400_;
  TPercursoC400& p = *FPercurso;
  for (const auto& [k, r] : p.ListaChaveC490) {
    if (p.BlocoD)
      AddLinhaC400(efd_icms_ipi::cD390, {r.CST_ICMS, r.CFOP, r.ALIQ_ICMS, r.VL_OPR, Currency(), Currency(), Currency(),
                                         r.VL_BC_ICMS, r.VL_ICMS, r.COD_OBS_EXP});
    else
      AddLinhaC400(efd_icms_ipi::cC490, {r.CST_ICMS, r.CFOP, r.ALIQ_ICMS, r.VL_OPR, r.VL_BC_ICMS, r.VL_ICMS, r.COD_OBS_EXP});
    if (r.COD_OBS && FGuardaCodigos) FGuardaCodigos->SetSearchObs(r.COD_OBS);
  }
}

}  // namespace escrita
