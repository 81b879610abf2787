#include "support/RegrasEfdIcmsIpi.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/EstruturaEfd.h"

namespace escrita::teste {
namespace RegrasEfdIcmsIpi_ {

// Amounts in cents, as the file writes them ("1234,56"; empty is 0).
long long Centavos(const std::string& prCampo) {
  if (prCampo.empty()) return 0;
  std::string w = prCampo;
  for (char& c : w)
    if (c == ',') c = '.';
  return std::llround(std::stod(w) * 100);
}

std::string Texto(long long c) {
  char w[40];
  std::snprintf(w, sizeof w, "%s%lld,%02lld", c < 0 ? "-" : "", std::llabs(c) / 100, std::llabs(c) % 100);
  return w;
}

std::string Campo(const std::vector<std::string>& c, std::size_t i) { return i < c.size() ? c[i] : std::string(); }

struct TDocumentoEfd {
  std::vector<std::string> C100;
  std::vector<std::vector<std::string>> C170, C190;
};

// The operation values of the file's C190 by CFOP and CST_IPI of their C170 ("1101|00"), and
// whether every regular document had C170 lines of one CST_IPI per C190 (else the sums say nothing).
struct TContabilIPI {
  std::map<std::string, long long> PorCfopCst;
  bool Completo = true;
};

void ConfereDocumento(const TDocumentoEfd& d, std::vector<std::string>& w, TContabilIPI& prIPI) {
  if (d.C100.empty()) return;
  const std::string wSit = Campo(d.C100, 6);
  if (wSit != "00" && wSit != "01" && wSit != "06" && wSit != "07" && wSit != "08") return;
  if (d.C170.empty() && !d.C190.empty()) prIPI.Completo = false;
  for (const auto& c : d.C190) {
    std::string wCst;
    bool wUm = true;
    for (const auto& i : d.C170)
      if (Campo(i, 10) == Campo(c, 2) && Campo(i, 11) == Campo(c, 3)) {
        if (!wCst.empty() && wCst != Campo(i, 20)) wUm = false;
        wCst = Campo(i, 20);
      }
    if (!wUm) prIPI.Completo = false;
    if (!wCst.empty()) prIPI.PorCfopCst[Campo(c, 3) + "|" + wCst] += Centavos(Campo(c, 5));
  }
  const std::string wNome = "C100 nº " + Campo(d.C100, 8);
  struct TSoma {
    const char* Nome;
    std::size_t C100, C190;
  };
  for (const TSoma& s : {TSoma{"VL_DOC/VL_OPR", 12, 5}, TSoma{"VL_ICMS", 22, 7}, TSoma{"VL_ICMS_ST", 24, 9},
                         TSoma{"VL_IPI", 25, 11}}) {
    long long t = 0;
    for (const auto& c : d.C190) t += Centavos(Campo(c, s.C190));
    const long long v = Centavos(Campo(d.C100, s.C100));
    if (v != t) w.push_back(wNome + ": " + s.Nome + " " + Texto(v) + ", soma dos C190 " + Texto(t));
  }
  if (d.C170.empty()) return;
  for (const auto& c : d.C190) {
    long long wICMS = 0, wIPI = 0;
    for (const auto& i : d.C170)
      if (Campo(i, 10) == Campo(c, 2) && Campo(i, 11) == Campo(c, 3)) wICMS += Centavos(Campo(i, 15)), wIPI += Centavos(Campo(i, 24));
    if (wICMS != Centavos(Campo(c, 7)))
      w.push_back(wNome + ": C190 " + Campo(c, 2) + "/" + Campo(c, 3) + " VL_ICMS " + Campo(c, 7) + ", soma dos C170 " +
                  Texto(wICMS));
    if (wIPI != Centavos(Campo(c, 11)))
      w.push_back(wNome + ": C190 " + Campo(c, 2) + "/" + Campo(c, 3) + " VL_IPI " + Campo(c, 11) + ", soma dos C170 " +
                  Texto(wIPI));
  }
}

// A utility or communication document (C500, D500) of a regular situation and its analytic lines
// (C590, D590): VL_DOC, VL_BC_ICMS and VL_ICMS are the sums of their VL_OPR, VL_BC_ICMS and VL_ICMS.
struct TGrupoAnalitico {
  std::string Registro, Analitico;
  std::size_t Num, Doc, Base, ICMS;
  std::vector<std::string> Documento;
  long long Opr = 0, SomaBase = 0, SomaICMS = 0;
  int Linhas = 0;

  void Fecha(std::vector<std::string>& w) {
    if (Documento.empty()) return;
    const std::string wSit = Campo(Documento, 6);
    if (wSit == "00" || wSit == "01" || wSit == "06" || wSit == "07" || wSit == "08") {
      const std::string wNome = Registro + " nº " + Campo(Documento, Num) + ": ";
      if (Linhas == 0) w.push_back(wNome + "nenhum " + Analitico);
      struct TSoma {
        const char* Nome;
        std::size_t Campo;
        long long Soma;
      };
      for (const TSoma& s : {TSoma{"VL_DOC/VL_OPR", Doc, Opr}, TSoma{"VL_BC_ICMS", Base, SomaBase}, TSoma{"VL_ICMS", ICMS, SomaICMS}}) {
        const long long v = Centavos(Campo(Documento, s.Campo));
        if (Linhas > 0 && v != s.Soma) w.push_back(wNome + s.Nome + " " + Texto(v) + ", soma dos " + Analitico + " " + Texto(s.Soma));
      }
    }
    Documento.clear();
    Opr = SomaBase = SomaICMS = 0;
    Linhas = 0;
  }
  // One line of the file: opens, adds to or closes the group's document.
  void Linha(const std::vector<std::string>& c, std::vector<std::string>& w) {
    const std::string r = Campo(c, 1);
    if (r == Analitico) {
      ++Linhas;
      Opr += Centavos(Campo(c, 5));
      SomaBase += Centavos(Campo(c, 6));
      SomaICMS += Centavos(Campo(c, 7));
      return;
    }
    // The document's other lines (items, terminals, notes) are of its own family.
    if (r != Registro && r.compare(0, 2, Registro, 0, 2) == 0) return;
    Fecha(w);
    if (r == Registro) Documento = c;
  }
};

// The lines of a register under one parent line are told apart by their key fields: two with the
// same key are one duplicated line to the validator. Fields as CamposEfd numbers them.
struct TChaveFilho {
  const char* Registro;
  const char* Pai;
  std::vector<std::size_t> Campos;
};
const TChaveFilho cChavesFilhos[] = {
    // D610: classification, item, unit, CST, CFOP and rate; D690: CST, CFOP and rate.
    {"D610", "D600", {2, 3, 5, 8, 9, 10}},
    {"D690", "D600", {2, 3, 4}},
    // C321: item and unit; C320: CST, CFOP and rate.
    {"C321", "C320", {2, 4}},
    {"C320", "C300", {2, 3, 4}},
};

struct TChavesLinhasVistas {
  std::map<std::string, std::set<std::string>> PorRegistro;  // the keys seen under the current parent
  void Linha(const std::vector<std::string>& c, std::size_t prNumLinha, std::vector<std::string>& w) {
    const std::string r = Campo(c, 1);
    for (const TChaveFilho& k : cChavesFilhos) {
      if (r == k.Pai) PorRegistro[k.Registro].clear();
      if (r != k.Registro) continue;
      std::string wChave;
      for (std::size_t i : k.Campos) wChave += "|" + Campo(c, i);
      if (!PorRegistro[k.Registro].insert(wChave).second)
        w.push_back("linha " + std::to_string(prNumLinha) + ": " + r + " duplicado sob o mesmo " + k.Pai + " (chave " +
                    wChave + "|)");
    }
  }
};

}  // namespace RegrasEfdIcmsIpi_

std::vector<std::string> ProblemasRegrasEfdIcmsIpi(const std::string& prBytes) {
  using namespace RegrasEfdIcmsIpi_;
  std::vector<std::string> w;
  TDocumentoEfd d;
  TContabilIPI wContabil;
  std::map<std::string, long long> wE510;
  long long wDebIPI = 0, wCredIPI = 0;
  bool wTemE110 = false;
  long long wE110 = 0, wE116 = 0;
  // Per state of the E200/E300 open: what its E210/E310 says is to pay, what its E250/E316 sum.
  std::string wUF;
  std::map<std::string, std::pair<long long, long long>> wST, wDifal;
  TGrupoAnalitico wGrupos[] = {{"C500", "C590", 10, 13, 19, 20}, {"D500", "D590", 9, 12, 18, 19}};
  TChavesLinhasVistas wChaves;
  std::size_t wNumLinha = 0;
  for (const std::string& l : LinhasEfd(prBytes)) {
    const std::vector<std::string> c = CamposEfd(l);
    const std::string r = Campo(c, 1);
    wChaves.Linha(c, ++wNumLinha, w);
    for (TGrupoAnalitico& g : wGrupos) g.Linha(c, w);
    // A document's children are the C1xx after its C100 (the C175 and C185 of other models too).
    if (r.compare(0, 2, "C1") != 0) {
      ConfereDocumento(d, w, wContabil);
      d = {};
    }
    if (r == "C100") {
      ConfereDocumento(d, w, wContabil);
      d = {};
      d.C100 = c;
    } else if (r == "C170") {
      d.C170.push_back(c);
    } else if (r == "C190") {
      d.C190.push_back(c);
    } else if (r == "E110") {
      wTemE110 = true;
      wE110 = Centavos(Campo(c, 13)) + Centavos(Campo(c, 15));
    } else if (r == "E116") {
      wE116 += Centavos(Campo(c, 3));
    } else if (r == "E200" || r == "E300") {
      wUF = Campo(c, 2);
    } else if (r == "E210") {
      wST[wUF].first = Centavos(Campo(c, 13)) + Centavos(Campo(c, 15));
    } else if (r == "E250") {
      wST[wUF].second += Centavos(Campo(c, 3));
    } else if (r == "E310") {
      wDifal[wUF].first = Centavos(Campo(c, 10)) + Centavos(Campo(c, 12)) + Centavos(Campo(c, 20)) + Centavos(Campo(c, 22));
    } else if (r == "E316") {
      wDifal[wUF].second += Centavos(Campo(c, 3));
    } else if (r == "E510") {
      const char f = Campo(c, 2).empty() ? ' ' : Campo(c, 2)[0];
      (f >= '5' ? wDebIPI : wCredIPI) += Centavos(Campo(c, 6));
      wE510[Campo(c, 2) + "|" + Campo(c, 3)] += Centavos(Campo(c, 4));
    } else if (r == "E520") {
      const long long a = Centavos(Campo(c, 2)), db = Centavos(Campo(c, 3)), cr = Centavos(Campo(c, 4)),
                      od = Centavos(Campo(c, 5)), oc = Centavos(Campo(c, 6));
      if (db != wDebIPI) w.push_back("E520 VL_DEB_IPI " + Texto(db) + ", soma dos E510 de saídas " + Texto(wDebIPI));
      if (cr != wCredIPI) w.push_back("E520 VL_CRED_IPI " + Texto(cr) + ", soma dos E510 de entradas " + Texto(wCredIPI));
      const long long s = a + cr + oc - db - od;
      if (Centavos(Campo(c, 7)) != (s > 0 ? s : 0)) w.push_back("E520 VL_SC_IPI " + Campo(c, 7) + ", esperado " + Texto(s > 0 ? s : 0));
      if (Centavos(Campo(c, 8)) != (s < 0 ? -s : 0)) w.push_back("E520 VL_SD_IPI " + Campo(c, 8) + ", esperado " + Texto(s < 0 ? -s : 0));
    }
  }
  ConfereDocumento(d, w, wContabil);
  for (TGrupoAnalitico& g : wGrupos) g.Fecha(w);
  if (wContabil.Completo)
    for (const auto& [k, v] : wE510)
      if (const long long c = wContabil.PorCfopCst.count(k) ? wContabil.PorCfopCst.at(k) : 0; c != v)
        w.push_back("E510 " + k + " VL_CONT_IPI " + Texto(v) + ", soma dos C190 VL_OPR " + Texto(c));
  if (wTemE110 && wE116 != wE110)
    w.push_back("E116 soma " + Texto(wE116) + ", E110 VL_ICMS_RECOLHER + DEB_ESP " + Texto(wE110));
  for (const auto& [uf, v] : wST)
    if (v.first != v.second) w.push_back("E250 de " + uf + " soma " + Texto(v.second) + ", E210 a recolher " + Texto(v.first));
  for (const auto& [uf, v] : wDifal)
    if (v.first != v.second) w.push_back("E316 de " + uf + " soma " + Texto(v.second) + ", E310 a recolher " + Texto(v.first));
  return w;
}

}  // namespace escrita::teste
