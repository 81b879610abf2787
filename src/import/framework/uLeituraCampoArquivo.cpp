#include "import/framework/uLeituraCampoArquivo.h"

#include <cstdio>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uLeituraCampoArquivo_ {

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

std::string_view SemBrancos(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

[[noreturn]] void Recusa(std::string_view prCampo, std::string_view prTexto, TLeituraValor prLeitura) {
  throw ECampoArquivo(std::string(prCampo), std::string(prTexto), MotivoCampoRecusado(prLeitura, prCampo, prTexto));
}

// Digits grouped in threes by prMarca ("10.228" with "."): the first group of one to three digits,
// every other of three.
bool GrupoMilhar(std::string_view s, char prMarca) {
  size_t wGrupo = 0;
  bool wPrimeiro = true;
  for (char c : s) {
    if (c == prMarca) {
      if (wGrupo == 0 || wGrupo > 3 || (!wPrimeiro && wGrupo != 3)) return false;
      wPrimeiro = false;
      wGrupo = 0;
    } else if (EhDigito(c)) {
      ++wGrupo;
    } else {
      return false;
    }
  }
  return wGrupo > 0 && (wPrimeiro ? true : wGrupo == 3);
}

bool SoDigitos(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!EhDigito(c)) return false;
  return true;
}

// The number of the text without its sign as "digits[.digits]", or empty when it is no number of
// the form.
std::string Normaliza(std::string_view w, const TFormaNumero& f) {
  if (f.Centavos > 0) {
    if (!SoDigitos(w)) return {};
    std::string d(w);
    if (d.size() <= static_cast<size_t>(f.Centavos)) d = std::string(f.Centavos + 1 - d.size(), '0') + d;
    return d.substr(0, d.size() - f.Centavos) + "." + d.substr(d.size() - f.Centavos);
  }
  char wDecimal = 0;
  switch (f.Decimal) {
    case mdVirgula: wDecimal = ','; break;
    case mdPonto: wDecimal = '.'; break;
    case mdQualquer: {
      const size_t v = w.rfind(','), p = w.rfind('.');
      if (v == std::string_view::npos && p == std::string_view::npos) break;
      if (v != std::string_view::npos && p != std::string_view::npos) {
        wDecimal = v > p ? ',' : '.';
      } else {
        const char m = v != std::string_view::npos ? ',' : '.';
        // A lone mark is the decimal one, unless grouping is read and it repeats ("1.234.567") or
        // more digits follow it than the file's decimals.
        const bool wRepete = w.find(m) != w.rfind(m);
        const bool wLongo = f.Casas > 0 && w.size() - w.rfind(m) - 1 > static_cast<size_t>(f.Casas);
        wDecimal = f.Milhar && (wRepete || wLongo) ? 0 : m;
        if (!wDecimal) {
          std::string r;
          if (!GrupoMilhar(w, m)) return {};
          for (char c : w)
            if (c != m) r += c;
          return r;
        }
      }
      break;
    }
  }
  const char wGrupo = wDecimal == ',' ? '.' : wDecimal == '.' ? ',' : (f.Decimal == mdPonto ? ',' : '.');
  std::string_view wInteira = w, wFracao;
  bool wTemDecimal = false;
  if (wDecimal) {
    const size_t d = w.rfind(wDecimal);
    if (d != std::string_view::npos) {
      wTemDecimal = true;
      wInteira = w.substr(0, d);
      wFracao = w.substr(d + 1);
      if (wFracao.empty() || !SoDigitos(wFracao)) return {};
    }
  }
  if (wInteira.empty() && !wTemDecimal) return {};
  std::string r;
  if (wInteira.find(wGrupo) != std::string_view::npos) {
    if (!f.Milhar || !GrupoMilhar(wInteira, wGrupo)) return {};
    for (char c : wInteira)
      if (c != wGrupo) r += c;
  } else {
    if (!wInteira.empty() && !SoDigitos(wInteira)) return {};
    r = std::string(wInteira);
  }
  if (r.empty()) r = "0";
  if (wTemDecimal) r += "." + std::string(wFracao);
  return r;
}

bool Bissexto(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

bool DataValida(int a, int m, int d) {
  static constexpr int cDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (a < 1900 || a > 9999 || m < 1 || m > 12 || d < 1) return false;
  return d <= (m == 2 && Bissexto(a) ? 29 : cDias[m - 1]);
}

int Numero(std::string_view s) {
  int w = 0;
  for (char c : s) w = w * 10 + (c - '0');
  return w;
}

// The date of one form as year, month, day; false when the text is not of the form.
bool DataDaForma(std::string_view w, TFormaData f, int& a, int& m, int& d) {
  switch (f) {
    case fdDiaMesAno: {
      const size_t b = w.find_first_of(" T");
      const std::string_view x = b == std::string_view::npos ? w : w.substr(0, b);
      const size_t p1 = x.find('/'), p2 = p1 == std::string_view::npos ? p1 : x.find('/', p1 + 1);
      if (p2 == std::string_view::npos) return false;
      const std::string_view sd = x.substr(0, p1), sm = x.substr(p1 + 1, p2 - p1 - 1), sa = x.substr(p2 + 1);
      if (sd.empty() || sd.size() > 2 || sm.empty() || sm.size() > 2 || sa.size() != 4 || !SoDigitos(sd) ||
          !SoDigitos(sm) || !SoDigitos(sa))
        return false;
      d = Numero(sd), m = Numero(sm), a = Numero(sa);
      return true;
    }
    case fdAnoMesDia:
      if (w.size() < 10 || w[4] != '-' || w[7] != '-' || (w.size() > 10 && w[10] != 'T' && w[10] != ' ')) return false;
      if (!SoDigitos(w.substr(0, 4)) || !SoDigitos(w.substr(5, 2)) || !SoDigitos(w.substr(8, 2))) return false;
      a = Numero(w.substr(0, 4)), m = Numero(w.substr(5, 2)), d = Numero(w.substr(8, 2));
      return true;
    case fdAAAAMMDD:
      if (w.size() != 8 || !SoDigitos(w)) return false;
      a = Numero(w.substr(0, 4)), m = Numero(w.substr(4, 2)), d = Numero(w.substr(6, 2));
      return true;
    case fdDDMMAAAA:
      if (w.size() != 8 || !SoDigitos(w)) return false;
      d = Numero(w.substr(0, 2)), m = Numero(w.substr(2, 2)), a = Numero(w.substr(4, 4));
      return true;
    case fdMesAno: {
      static constexpr int cDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      if (w.size() != 7 || w[2] != '/' || !SoDigitos(w.substr(0, 2)) || !SoDigitos(w.substr(3, 4))) return false;
      m = Numero(w.substr(0, 2)), a = Numero(w.substr(3, 4));
      d = m >= 1 && m <= 12 ? (m == 2 && Bissexto(a) ? 29 : cDias[m - 1]) : 1;
      return true;
    }
    case fdQualquer:
      for (TFormaData x : {fdAnoMesDia, fdDiaMesAno, fdAAAAMMDD, fdDDMMAAAA})
        if (DataDaForma(w, x, a, m, d) && DataValida(a, m, d)) return true;
      return false;
  }
  return false;
}

}  // namespace uLeituraCampoArquivo_

Currency LeValorCampo(std::string_view prCampo, std::string_view prTexto, const TFormaNumero& prForma) {
  using namespace uLeituraCampoArquivo_;
  std::string_view w = SemBrancos(prTexto);
  TFormaNumero wForma = prForma;
  if (prForma.Moeda && w.substr(0, 2) == "R$")
    w = SemBrancos(w.substr(2));
  else if (prForma.MilharSoComMoeda)
    wForma.Milhar = false;
  if (prForma.Porcento && !w.empty() && w.back() == '%') w = SemBrancos(w.substr(0, w.size() - 1));
  if (wForma.CentavosSemMarca > 0 && SoDigitos(w)) wForma.Centavos = wForma.CentavosSemMarca;
  if (w.empty()) {
    if (prForma.VazioZero) return Currency();
    Recusa(prCampo, prTexto, lvVazio);
  }
  bool wNegativo = false;
  if (w.front() == '-' || w.front() == '+') {
    wNegativo = w.front() == '-';
    w.remove_prefix(1);
  }
  const std::string n = Normaliza(w, wForma);
  if (n.empty()) Recusa(prCampo, prTexto, lvNaoNumerico);
  Currency v;
  if (LeValorArquivo(n, v) != lvValido) Recusa(prCampo, prTexto, lvForaDoLimite);
  if (wNegativo) v = -v;
  if (v < Currency() && !prForma.Negativo)
    throw ECampoArquivo(std::string(prCampo), std::string(prTexto),
                        "Valor negativo no campo " + std::string(prCampo) + ": " + TrechoDoCampo(SemBrancos(prTexto)));
  return v;
}

Currency AliquotaPercentual(std::string_view prCampo, Currency prValor, TFormaAliquota prAliquota) {
  Currency w = prValor;
  const bool wDecide = prAliquota == faFracaoOuPercentual || prAliquota == faCentesimosFracaoOuPercentual;
  if (prAliquota == faFracao || (wDecide && w > Currency() && w < Currency(1)))
    w = w * Currency(100);
  else if (prAliquota == faCentesimosFracaoOuPercentual && w >= Currency(100) && w.Raw() % Currency(1).Raw() == 0)
    w = w / Currency(100);
  if (w < Currency() || w > Currency(100)) {
    const std::string t = prValor.ToFixed(4, ',');
    throw ECampoArquivo(std::string(prCampo), t, "Alíquota acima de 100% no campo " + std::string(prCampo) + ": " + t);
  }
  return w;
}

Currency LeAliquotaCampo(std::string_view prCampo, std::string_view prTexto, const TFormaNumero& prForma,
                         TFormaAliquota prAliquota) {
  return AliquotaPercentual(prCampo, LeValorCampo(prCampo, prTexto, prForma), prAliquota);
}

std::string LeNumeroCampo(std::string_view prCampo, std::string_view prTexto, int prTamanho) {
  using namespace uLeituraCampoArquivo_;
  const std::string_view w = SemBrancos(prTexto);
  if (w.empty()) Recusa(prCampo, prTexto, lvVazio);
  if (!SoDigitos(w)) Recusa(prCampo, prTexto, lvNaoNumerico);
  if (Length(w) > prTamanho)
    throw ECampoArquivo(std::string(prCampo), std::string(w),
                        "Número com mais de " + std::to_string(prTamanho) + " dígitos no campo " + std::string(prCampo) +
                            ": " + TrechoDoCampo(w));
  return std::string(w);
}

std::string LeDataCampo(std::string_view prCampo, std::string_view prTexto, TFormaData prForma) {
  using namespace uLeituraCampoArquivo_;
  const std::string_view w = SemBrancos(prTexto);
  if (w.empty())
    throw ECampoArquivo(std::string(prCampo), std::string(),
                        std::string(prForma == fdMesAno ? "Competência" : "Data") + " não informada no campo " +
                            std::string(prCampo));
  int a = 0, m = 0, d = 0;
  if (!DataDaForma(w, prForma, a, m, d) || !DataValida(a, m, d))
    throw ECampoArquivo(std::string(prCampo), std::string(w),
                        std::string(prForma == fdMesAno ? "Competência" : "Data") + " inválida no campo " +
                            std::string(prCampo) + ": " + TrechoDoCampo(w));
  char r[9];
  std::snprintf(r, sizeof r, "%04d%02d%02d", a, m, d);
  return r;
}

TDateTime LeDataValorCampo(std::string_view prCampo, std::string_view prTexto, TFormaData prForma) {
  using namespace uLeituraCampoArquivo_;
  const std::string w = LeDataCampo(prCampo, prTexto, prForma);
  return EncodeDate(Numero(std::string_view(w).substr(0, 4)), Numero(std::string_view(w).substr(4, 2)),
                    Numero(std::string_view(w).substr(6, 2)));
}

bool DataLegivelCampo(std::string_view prTexto, TFormaData prForma) {
  using namespace uLeituraCampoArquivo_;
  const std::string_view w = SemBrancos(prTexto);
  int a = 0, m = 0, d = 0;
  return !w.empty() && DataDaForma(w, prForma, a, m, d) && DataValida(a, m, d);
}

std::string LeDataOpcionalCampo(std::string_view prCampo, std::string_view prTexto, TFormaData prForma) {
  if (uLeituraCampoArquivo_::SemBrancos(prTexto).empty()) return {};
  return LeDataCampo(prCampo, prTexto, prForma);
}

}  // namespace escrita
