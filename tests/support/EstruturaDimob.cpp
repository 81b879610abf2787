#include "support/EstruturaDimob.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace escrita::teste {

namespace EstruturaDimob_ {

// Kinds of field: a fixed text, digits, a date ddmmyyyy (or zeros where it may be missing), a
// CPF/CNPJ of 14 (CNPJ whole, CPF left-aligned with blanks), an amount in cents, a text, blanks,
// the record's sequential, the year, a 0/1 flag, the property type U/R, a city's federal revenue
// code (4 digits, never 0000: the declaration program refuses a file without the municipality).
enum TTipoCampo { tcFixo, tcNumero, tcData, tcDataOuZeros, tcDocumento, tcValor, tcTexto, tcBrancos, tcSequencial,
                  tcAno, tcSimNao, tcTipoImovel, tcMunicipio };

struct TCampo {
  TCampo(std::string prNome, int prTamanho, TTipoCampo prTipo, std::string prFixo = "", bool prObrigatorio = false)
      : Nome(std::move(prNome)), Tamanho(prTamanho), Tipo(prTipo), Fixo(std::move(prFixo)),
        Obrigatorio(prObrigatorio) {}
  std::string Nome;
  int Tamanho;
  TTipoCampo Tipo;
  std::string Fixo;   // tcFixo
  bool Obrigatorio;   // a text that may not be blank
};

int TamanhoSequencial(int prAno) { return prAno >= 2015 ? 7 : 5; }

void Imovel(std::vector<TCampo>& w) {
  w.push_back({"Tipo do Imóvel", 1, tcTipoImovel});
  w.push_back({"Endereço do Imóvel", 60, tcTexto, "", true});
  w.push_back({"CEP", 8, tcNumero});
  w.push_back({"Código do Município do Imóvel", 4, tcMunicipio});
  w.push_back({"Reservado", 20, tcBrancos});
  w.push_back({"UF", 2, tcTexto, "", true});
  w.push_back({"Reservado", 10, tcBrancos});
}

// The fields of a record type in a year's layout; empty for an unknown type.
std::vector<TCampo> Campos(const std::string& prTipo, int prAno) {
  std::vector<TCampo> w;
  if (prTipo == "DIMOB") {
    w = {{"Sistema", 5, tcFixo, "DIMOB"}, {"Reservado", 369, tcBrancos}};
    return w;
  }
  if (prTipo == "T9") {
    w = {{"Tipo", 2, tcFixo, "T9"}, {"Reservado", 100, tcBrancos}};
    return w;
  }
  if (prTipo != "R01" && prTipo != "R02" && prTipo != "R03" && prTipo != "R04") return w;
  w = {{"Tipo", 3, tcFixo, prTipo}, {"CNPJ do declarante", 14, tcNumero}, {"Ano-calendário", 4, tcAno}};
  const int s = TamanhoSequencial(prAno);
  if (prTipo == "R01") {
    w.push_back({"Declaração Retificadora", 1, tcSimNao});
    w.push_back({"Número do Recibo", 10, tcNumero});
    w.push_back({"Situação Especial", 1, tcSimNao});
    w.push_back({"Data do evento situação especial", 8, tcDataOuZeros});
    w.push_back({"Código da situação especial", 2, tcNumero});
    w.push_back({"Nome Empresarial", 60, tcTexto, "", true});
    w.push_back({"CPF do Responsável", 11, tcNumero});
    w.push_back({"Endereço completo do contribuinte", 120, tcTexto, "", true});
    w.push_back({"UF do Contribuinte", 2, tcTexto, "", true});
    w.push_back({"Código do Município do Contribuinte", 4, tcMunicipio});
    w.push_back({"Reservado", 20, tcBrancos});
    w.push_back({"Reservado", 10, tcBrancos});
  } else if (prTipo == "R02") {
    w.push_back({"Sequencial", s, tcSequencial});
    w.push_back({"CPF/CNPJ do Locador", 14, tcDocumento});
    w.push_back({"Nome do Locador", 60, tcTexto, "", true});
    w.push_back({"CPF/CNPJ do Locatário", 14, tcDocumento});
    w.push_back({"Nome do Locatário", 60, tcTexto, "", true});
    w.push_back({"Número do Contrato", 6, tcTexto, "", true});
    w.push_back({"Data do Contrato", 8, tcData});
    for (int m = 1; m <= 12; ++m) {
      w.push_back({"Aluguel " + std::to_string(m), 14, tcValor});
      w.push_back({"Comissão " + std::to_string(m), 14, tcValor});
      w.push_back({"Imposto " + std::to_string(m), 14, tcValor});
    }
    Imovel(w);
  } else if (prTipo == "R03") {
    w.push_back({"Sequencial", s, tcSequencial});
    w.push_back({"CPF/CNPJ do Comprador", 14, tcDocumento});
    w.push_back({"Nome do Comprador", 60, tcTexto, "", true});
    w.push_back({"Número do Contrato", 6, tcTexto, "", true});
    w.push_back({"Data do Contrato", 8, tcData});
    w.push_back({"Valor da Operação", 14, tcValor});
    w.push_back({"Valor Pago no Ano", 14, tcValor});
    Imovel(w);
  } else {
    w.push_back({"Sequencial", s, tcSequencial});
    w.push_back({"CPF/CNPJ do Comprador", 14, tcDocumento});
    w.push_back({"Nome do Comprador", 60, tcTexto, "", true});
    w.push_back({"CPF/CNPJ do Vendedor", 14, tcDocumento});
    w.push_back({"Nome do Vendedor", 60, tcTexto, "", true});
    w.push_back({"Número do Contrato", 6, tcTexto, "", true});
    w.push_back({"Data do Contrato", 8, tcData});
    w.push_back({"Valor da Venda", 14, tcValor});
    w.push_back({"Valor da Comissão", 14, tcValor});
    Imovel(w);
  }
  return w;
}

int Largura(const std::vector<TCampo>& prCampos) {
  int w = 0;
  for (const TCampo& c : prCampos) w += c.Tamanho;
  return w;
}

std::string TipoDaLinha(const std::string& prLinha) {
  if (prLinha.compare(0, 5, "DIMOB") == 0) return "DIMOB";
  if (prLinha.compare(0, 2, "T9") == 0) return "T9";
  return prLinha.substr(0, 3);
}

int AnoDaLinha(const std::string& prLinha) {
  if (prLinha.size() < 21) return 0;
  const std::string a = prLinha.substr(17, 4);
  for (char c : a)
    if (c < '0' || c > '9') return 0;
  return std::stoi(a);
}

bool Digitos(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

bool DataValida(const std::string& s) {
  if (s.size() != 8 || !Digitos(s)) return false;
  const int d = std::stoi(s.substr(0, 2)), m = std::stoi(s.substr(2, 2)), a = std::stoi(s.substr(4, 4));
  if (a < 1900 || m < 1 || m > 12 || d < 1) return false;
  static const int cDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool wBissexto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
  return d <= cDias[m - 1] + (m == 2 && wBissexto ? 1 : 0);
}

// The problem of one field's text, empty when it is of its kind.
std::string ProblemaCampo(const TCampo& c, const std::string& v, int prSequencial, int prAno) {
  switch (c.Tipo) {
    case tcFixo:
      return v == c.Fixo ? "" : "deveria ser \"" + c.Fixo + "\"";
    case tcNumero:
    case tcValor:
      return Digitos(v) ? "" : "não numérico";
    case tcData:
      return DataValida(v) ? "" : "data inválida";
    case tcDataOuZeros:
      return v == std::string(8, '0') || DataValida(v) ? "" : "data inválida";
    case tcDocumento: {
      const bool wCNPJ = Digitos(v);
      const bool wCPF = Digitos(v.substr(0, 11)) && v.substr(11) == "   ";
      return wCNPJ || wCPF ? "" : "CPF/CNPJ inválido";
    }
    case tcTexto:
      if (c.Obrigatorio && v.find_first_not_of(' ') == std::string::npos) return "em branco";
      if (c.Obrigatorio && v[0] == ' ') return "não alinhado à esquerda";
      return "";
    case tcBrancos:
      return v.find_first_not_of(' ') == std::string::npos ? "" : "reservado não está em branco";
    case tcSequencial:
      return Digitos(v) && std::stoi(v) == prSequencial ? "" : "deveria ser " + std::to_string(prSequencial);
    case tcAno:
      return Digitos(v) && std::stoi(v) == prAno ? "" : "ano diferente do R01";
    case tcSimNao:
      return v == "0" || v == "1" ? "" : "deveria ser 0 ou 1";
    case tcTipoImovel:
      return v == "U" || v == "R" ? "" : "deveria ser U ou R";
    case tcMunicipio:
      return !Digitos(v) ? "não numérico" : v == "0000" ? "município sem o código da Receita Federal" : "";
  }
  return "";
}

// The value of a field by name in a line already known to be of its width.
std::string Valor(const std::vector<TCampo>& prCampos, const std::string& prLinha, const std::string& prNome) {
  size_t p = 0;
  for (const TCampo& c : prCampos) {
    if (c.Nome == prNome) return prLinha.substr(p, c.Tamanho);
    p += c.Tamanho;
  }
  return "";
}

}  // namespace EstruturaDimob_

using namespace EstruturaDimob_;

std::string CampoDimob(const std::string& prLinha, const std::string& prCampo) {
  const std::vector<TCampo> c = Campos(TipoDaLinha(prLinha), AnoDaLinha(prLinha));
  size_t p = 0;
  for (const TCampo& f : c) {
    if (f.Nome == prCampo) return prLinha.size() >= p + f.Tamanho ? prLinha.substr(p, f.Tamanho) : "<fora da linha>";
    p += f.Tamanho;
  }
  throw std::invalid_argument("campo " + prCampo + " não existe no registro " + TipoDaLinha(prLinha));
}

std::vector<std::string> ProblemasEstruturaDimob(const std::string& prBytes) {
  std::vector<std::string> w;
  if (prBytes.empty()) return {"arquivo vazio"};
  if (prBytes.size() < 2 || prBytes.compare(prBytes.size() - 2, 2, "\r\n") != 0)
    w.push_back("a última linha não termina em CR LF");
  std::vector<std::string> wLinhas;
  for (size_t p = 0; p < prBytes.size();) {
    size_t f = prBytes.find("\r\n", p);
    if (f == std::string::npos) f = prBytes.size();
    wLinhas.push_back(prBytes.substr(p, f - p));
    p = f + 2;
  }
  // The order of the types: header, R01, R02..., R03..., R04..., T9.
  static const std::vector<std::string> cOrdem{"DIMOB", "R01", "R02", "R03", "R04", "T9"};
  int wPosAnterior = -1;
  int wAno = 0;
  std::string wCNPJ;
  int wContagem[6] = {0, 0, 0, 0, 0, 0};
  for (size_t i = 0; i < wLinhas.size(); ++i) {
    const std::string& l = wLinhas[i];
    const std::string wOnde = "linha " + std::to_string(i + 1);
    for (size_t k = 0; k < l.size(); ++k) {
      const unsigned char c = static_cast<unsigned char>(l[k]);
      if (c < 32 || c > 126) {
        w.push_back(wOnde + ": caractere fora de ASCII 32 a 126 na posição " + std::to_string(k + 1));
        break;
      }
    }
    const std::string t = TipoDaLinha(l);
    int wPos = -1;
    for (size_t k = 0; k < cOrdem.size(); ++k)
      if (cOrdem[k] == t) wPos = static_cast<int>(k);
    if (wPos < 0) {
      w.push_back(wOnde + ": tipo de registro desconhecido \"" + l.substr(0, 3) + "\"");
      continue;
    }
    if (wPos < wPosAnterior) w.push_back(wOnde + " (" + t + "): fora da ordem dos registros");
    wPosAnterior = wPos;
    ++wContagem[wPos];
    if (t == "R01") wAno = AnoDaLinha(l);
    const std::vector<TCampo> c = Campos(t, t == "DIMOB" || t == "T9" ? 0 : AnoDaLinha(l));
    const int wLargura = Largura(c);
    if (static_cast<int>(l.size()) != wLargura) {
      w.push_back(wOnde + " (" + t + "): " + std::to_string(l.size()) + " caracteres, o leiaute pede " +
                  std::to_string(wLargura));
      continue;
    }
    size_t p = 0;
    for (const TCampo& f : c) {
      const std::string v = l.substr(p, f.Tamanho);
      const std::string e = ProblemaCampo(f, v, wContagem[wPos], wAno);
      if (!e.empty())
        w.push_back(wOnde + " (" + t + "), " + f.Nome + " [" + std::to_string(p + 1) + ".." +
                    std::to_string(p + f.Tamanho) + "] \"" + v + "\": " + e);
      p += f.Tamanho;
    }
    if (t != "DIMOB" && t != "T9") {
      const std::string wDoc = Valor(c, l, "CNPJ do declarante");
      if (t == "R01") wCNPJ = wDoc;
      else if (wDoc != wCNPJ) w.push_back(wOnde + " (" + t + "): CNPJ do declarante diferente do R01");
    }
    if (t == "R01") {
      // A receipt only for a rectifying declaration; the event's date and code only for a special
      // situation (codes 01 to 04).
      const bool wRetif = Valor(c, l, "Declaração Retificadora") == "1";
      const std::string wRecibo = Valor(c, l, "Número do Recibo");
      if (wRetif == (wRecibo == std::string(10, '0')))
        w.push_back(wOnde + " (R01): número do recibo " + (wRetif ? "ausente na retificadora" : "sem retificação"));
      const bool wEspecial = Valor(c, l, "Situação Especial") == "1";
      const std::string wData = Valor(c, l, "Data do evento situação especial");
      const std::string wCodigo = Valor(c, l, "Código da situação especial");
      if (wEspecial && (!DataValida(wData) || wCodigo < "01" || wCodigo > "04"))
        w.push_back(wOnde + " (R01): situação especial sem data ou código de evento válido");
      if (!wEspecial && (wData != "00000000" || wCodigo != "00"))
        w.push_back(wOnde + " (R01): data ou código de evento sem situação especial");
    }
  }
  if (wContagem[0] != 1) w.push_back(std::to_string(wContagem[0]) + " registro(s) de cabeçalho; o leiaute pede 1");
  if (wContagem[1] != 1) w.push_back(std::to_string(wContagem[1]) + " registro(s) R01; o leiaute pede 1");
  if (wContagem[5] != 1) w.push_back(std::to_string(wContagem[5]) + " registro(s) T9; o leiaute pede 1");
  if (!wLinhas.empty() && TipoDaLinha(wLinhas.front()) != "DIMOB") w.push_back("o arquivo não começa pelo cabeçalho");
  if (!wLinhas.empty() && TipoDaLinha(wLinhas.back()) != "T9") w.push_back("o arquivo não termina no T9");
  return w;
}

}  // namespace escrita::teste
