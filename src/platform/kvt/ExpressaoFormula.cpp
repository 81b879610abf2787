#include "platform/kvt/ExpressaoFormula.h"

#include <cctype>
#include <map>
#include <mutex>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace expressao_formula {

std::mutex& Trava() {
  static std::mutex w;
  return w;
}

std::map<std::string, TFuncaoFormula>& Funcoes() {
  static std::map<std::string, TFuncaoFormula> w;
  return w;
}

std::string NomeChave(std::string_view prNome) { return UpperCase(Trim(prNome)); }

bool EhTexto(const Variant& v) { return v.TextPtr() != nullptr; }

double Numero(const Variant& v, std::string_view prFormula) {
  if (v.IsNull()) return 0.0;
  if (EhTexto(v)) {
    double w = 0;
    if (TryStrToFloat(Trim(*v.TextPtr()), w, ',') || TryStrToFloat(Trim(*v.TextPtr()), w, '.')) return w;
    throw Exception("Fórmula inválida: o texto \"" + *v.TextPtr() + "\" não é um número em \"" +
                    std::string(prFormula) + "\".");
  }
  return v.AsFloat();
}

class TAvaliador {
public:
  TAvaliador(std::string_view prFormula, const TContextoFormula& prContexto) : F(prFormula), C(prContexto) {}

  Variant Avalia() {
    Espacos();
    if (P >= F.size()) return Variant(0.0);
    Variant w = Expressao();
    Espacos();
    if (P < F.size()) Erro("símbolo inesperado '" + std::string(1, F[P]) + "'");
    return w;
  }

private:
  std::string_view F;
  const TContextoFormula& C;
  size_t P = 0;

  [[noreturn]] void Erro(const std::string& prMotivo) {
    throw Exception("Fórmula inválida: " + prMotivo + " em \"" + std::string(F) + "\".");
  }

  void Espacos() {
    while (P < F.size() && std::isspace(static_cast<unsigned char>(F[P]))) ++P;
  }

  bool Le(char c) {
    Espacos();
    if (P < F.size() && F[P] == c) {
      ++P;
      return true;
    }
    return false;
  }

  Variant Expressao() {
    Variant w = Termo();
    for (;;) {
      if (Le('+')) {
        Variant d = Termo();
        if (EhTexto(w) && EhTexto(d))
          w = Variant(*w.TextPtr() + *d.TextPtr());
        else
          w = Variant(Numero(w, F) + Numero(d, F));
      } else if (Le('-')) {
        Variant d = Termo();
        w = Variant(Numero(w, F) - Numero(d, F));
      } else {
        return w;
      }
    }
  }

  Variant Termo() {
    Variant w = Unario();
    for (;;) {
      if (Le('*')) {
        Variant d = Unario();
        w = Variant(Numero(w, F) * Numero(d, F));
      } else if (Le('/')) {
        Variant d = Unario();
        double wDivisor = Numero(d, F);
        w = Variant(wDivisor == 0.0 ? 0.0 : Numero(w, F) / wDivisor);
      } else {
        return w;
      }
    }
  }

  Variant Unario() {
    if (Le('-')) return Variant(-Numero(Unario(), F));
    if (Le('+')) return Variant(Numero(Unario(), F));
    return Primario();
  }

  Variant Primario() {
    Espacos();
    if (P >= F.size()) Erro("fim inesperado");
    char c = F[P];
    if (c == '(') {
      ++P;
      Variant w = Expressao();
      if (!Le(')')) Erro("falta ')'");
      return w;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return NumeroLiteral();
    if (c == '\'' || c == '"') return TextoLiteral(c);
    if (c == '[') return ReferenciaCampo();
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return Chamada();
    Erro("símbolo inesperado '" + std::string(1, c) + "'");
  }

  Variant NumeroLiteral() {
    size_t wIni = P;
    while (P < F.size() && std::isdigit(static_cast<unsigned char>(F[P]))) ++P;
    if (P < F.size() && F[P] == '.') {
      ++P;
      while (P < F.size() && std::isdigit(static_cast<unsigned char>(F[P]))) ++P;
    }
    std::string wTexto(F.substr(wIni, P - wIni));
    double w = 0;
    if (!TryStrToFloat(wTexto, w, '.')) Erro("número inválido \"" + wTexto + "\"");
    return Variant(w);
  }

  Variant ReferenciaCampo() {
    ++P;
    Espacos();
    size_t wIni = P;
    while (P < F.size() && std::isdigit(static_cast<unsigned char>(F[P]))) ++P;
    std::string wNumero(F.substr(wIni, P - wIni));
    if (wNumero.empty() || wNumero.size() > 9) Erro("referência de campo inválida");
    if (!Le(']')) Erro("falta ']'");
    const int wCampo = std::stoi(wNumero);
    if (!C.ValorCampo) Erro("referência ao campo " + wNumero + " não permitida nesta fórmula");
    return C.ValorCampo(wCampo);
  }

  Variant TextoLiteral(char prAspa) {
    ++P;
    std::string w;
    for (;;) {
      if (P >= F.size()) Erro("texto sem fim");
      char c = F[P++];
      if (c == prAspa) {
        if (prAspa == '\'' && P < F.size() && F[P] == '\'') {
          w += '\'';
          ++P;
          continue;
        }
        return Variant(w);
      }
      w += c;
    }
  }

  Variant Chamada() {
    size_t wIni = P;
    while (P < F.size() && (std::isalnum(static_cast<unsigned char>(F[P])) || F[P] == '_')) ++P;
    std::string wNome(F.substr(wIni, P - wIni));
    std::vector<Variant> wArgs;
    if (Le('(')) {
      if (!Le(')')) {
        for (;;) {
          wArgs.push_back(Expressao());
          if (Le(',') || Le(';')) continue;
          if (Le(')')) break;
          Erro("falta ')' na chamada de " + wNome);
        }
      }
    }
    TFuncaoFormula wFuncao = TRegistroFuncoesFormula::Busca(wNome);
    if (!wFuncao) throw Exception("Função desconhecida na fórmula: " + UpperCase(wNome) + ".");
    return wFuncao(wArgs, C);
  }
};

}  // namespace expressao_formula

void TRegistroFuncoesFormula::Registra(std::string_view prNome, TFuncaoFormula prFuncao) {
  std::lock_guard<std::mutex> w(expressao_formula::Trava());
  expressao_formula::Funcoes()[expressao_formula::NomeChave(prNome)] = std::move(prFuncao);
}

void TRegistroFuncoesFormula::Remove(std::string_view prNome) {
  std::lock_guard<std::mutex> w(expressao_formula::Trava());
  expressao_formula::Funcoes().erase(expressao_formula::NomeChave(prNome));
}

bool TRegistroFuncoesFormula::Existe(std::string_view prNome) {
  std::lock_guard<std::mutex> w(expressao_formula::Trava());
  return expressao_formula::Funcoes().count(expressao_formula::NomeChave(prNome)) > 0;
}

TFuncaoFormula TRegistroFuncoesFormula::Busca(std::string_view prNome) {
  std::lock_guard<std::mutex> w(expressao_formula::Trava());
  auto i = expressao_formula::Funcoes().find(expressao_formula::NomeChave(prNome));
  return i == expressao_formula::Funcoes().end() ? TFuncaoFormula() : i->second;
}

Variant AvaliaExpressaoFormula(std::string_view prFormula, const TContextoFormula& prContexto) {
  return expressao_formula::TAvaliador(prFormula, prContexto).Avalia();
}

}  // namespace escrita
