// The NF Paulista files (uArquivoNFPaulista.h).

#include "export/sp/uArquivoNFPaulista.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::exportacao::nfpaulista {

namespace uArquivoNFPaulista_ {

constexpr std::array<int, 22> cNaturezas02 = {5101, 5103, 5105, 5109, 5111, 5113, 5116, 5118, 5122, 5124, 5125,
                                              6101, 6103, 6105, 6109, 6111, 6113, 6116, 6118, 6122, 6124, 6125};
constexpr std::array<int, 6> cNaturezas03 = {5402, 5403, 5405, 6402, 6403, 6405};

// Fixed notation with a decimal comma; a negative zero is written as zero.
std::string Fixo(double prValor, int prCasas) {
  char b[64];
  const double f = std::pow(10.0, prCasas);
  double v = std::round(prValor * f) / f + 0.0;
  if (v == 0) v = 0;
  const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, prCasas);
  std::string s(b, r.ptr);
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

std::string Apara(const std::string& s) {
  const size_t i = s.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return std::string();
  return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}

std::string SoDigitos(const std::string& s) {
  std::string w;
  for (char c : s)
    if (c >= '0' && c <= '9') w += c;
  return w;
}

bool Alfanumerico(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string SoAlfanumericos(const std::string& s) {
  std::string w;
  for (char c : s)
    if (Alfanumerico(static_cast<unsigned char>(c))) w += c;
  return w;
}

std::string Maiusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A participant's document without signs; empty when made only of zeros.
std::string Documento(const std::string& prCNPJ) {
  const std::string d = SoDigitos(prCNPJ);
  return d.find_first_not_of('0') == std::string::npos ? std::string() : d;
}

std::string Endereco(const TParticipante& t) {
  const std::string l = Apara(t.Logradouro), e = Apara(t.Endereco);
  return l.empty() ? e : l + " " + e;
}

std::string Data(TDateTime d) { return FormatDateTime("dd/mm/yyyy", d); }

// Fields joined by "|".
class TLinha {
public:
  explicit TLinha(const std::string& prRegistro) : FTexto(prRegistro) {}
  TLinha& operator<<(const std::string& prCampo) {
    FTexto += '|';
    FTexto += prCampo;
    return *this;
  }
  const std::string& Texto() const { return FTexto; }

private:
  std::string FTexto;
};

std::string Contagem5(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%05d", n);
  return b;
}

}  // namespace uArquivoNFPaulista_

using namespace uArquivoNFPaulista_;

std::string Valor(double prValor) { return Fixo(prValor, 2); }
std::string Quantidade(double prValor) { return Fixo(prValor, 4); }
std::string ValorUnitario(double prValor) { return Fixo(prValor, 4); }

std::string QuantidadeCurta(double prValor) {
  std::string s = Fixo(prValor, 4);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == ',') s.pop_back();
  return s;
}

std::string Texto(const std::string& prTexto) {
  std::string s = prTexto;
  for (char& c : s)
    if (c == '|' || c == '\r' || c == '\n') c = ' ';
  return s;
}

std::string Cfop(const std::string& prCodNat) { return SoAlfanumericos(prCodNat).substr(0, 4); }

std::string TipoReceita(const std::string& prCodNat) {
  const std::string c = Cfop(prCodNat);
  int v = 0;
  const auto r = std::from_chars(c.data(), c.data() + c.size(), v);
  if (c.empty() || r.ec != std::errc() || r.ptr != c.data() + c.size())
    throw Exception("Natureza de operação sem CFOP numérico: \"" + prCodNat + "\".");
  if (std::find(cNaturezas02.begin(), cNaturezas02.end(), v) != cNaturezas02.end()) return "2";
  if (std::find(cNaturezas03.begin(), cNaturezas03.end(), v) != cNaturezas03.end()) return "3";
  return "1";
}

bool TerceiroIdentificado(const std::string& prCNPJ) {
  const std::string d = Apara(SoDigitos(prCNPJ));
  return !d.empty() && d.find_first_not_of(d[0]) != std::string::npos;
}

bool Selecionado(int prSelecao, double prValor) {
  if (prSelecao == 0) return prValor > 1000;
  if (prSelecao == 1) return prValor <= 1000;
  return true;
}

std::string NomeArquivo(int prModelo, int prEmpresa) {
  char b[32];
  std::snprintf(b, sizeof b, "%04d", prEmpresa);
  return "NFSPMOD" + std::to_string(prModelo) + b + ".TXT";
}

TArquivo Modelo1(const TCabecalho& prCab, const std::vector<TDocumento>& prEntradas,
                 const std::vector<TDocumento>& prSaidas) {
  TArquivo w;
  int n20 = 0, n30 = 0, n40 = 0, n50 = 0;
  w.Linhas.push_back((TLinha("10") << "1,00" << SoDigitos(prCab.CNPJ) << Data(prCab.Inicio) << Data(prCab.Fim)).Texto());
  auto documento = [&](const TDocumento& d) {
    if (Apara(d.Numero).empty()) return;
    const TParticipante& t = d.Terceiro;
    const std::string wCfop = Cfop(d.CodNat);
    const std::string wObs = Apara(d.Observacao);
    TLinha l("20");
    l << (d.Cancelado ? "C" : "I") << (d.Cancelado ? (Utf8Length(wObs) > 14 ? Texto(wObs) : "Nota fiscal cancelada") : "")
      << Texto(d.NomeNat.substr(0, Utf8Offset(d.NomeNat, 60))) << Texto(d.Serie) << Texto(d.Numero) << Data(d.Emissao) + " 00:00:00"
      << Data(d.EntradaSaida) + " 00:00:00" << (d.Entrada ? "0" : "1") << wCfop
      << (d.VlrST > 0 ? SoAlfanumericos(t.IE) : "") << "" << Documento(t.CNPJ) << Texto(t.Nome) << Texto(Endereco(t))
      << Texto(t.Numero) << Texto(t.Complemento) << Texto(t.Bairro) << Texto(t.Cidade) << Texto(t.UF)
      << SoDigitos(t.CEP) << (Apara(t.UF) == "EX" ? "EXTERIOR" : "BRASIL")
      << Apara(Apara(t.DDD) + Apara(SoDigitos(t.Fone))) << SoAlfanumericos(t.IE);
    w.Linhas.push_back(l.Texto());
    ++n20;
    if (d.Cancelado) return;
    double wProdutos = 0, wDesconto = 0, wIPI = 0;
    for (const TLinhaProduto& p : d.Produtos) {
      w.SemProduto = false;
      std::string wDesc = p.Descricao;
      if (Apara(p.PrefixoNat) != wCfop) wDesc += " " + Apara(p.PrefixoNat);
      std::string wNcm = SoDigitos(p.NCM);
      if (wNcm.size() < 8) wNcm.insert(0, 8 - wNcm.size(), '0');
      std::string wCst = p.CSTICMS;
      wCst.erase(std::remove(wCst.begin(), wCst.end(), '/'), wCst.end());
      TLinha r("30");
      r << Texto(p.CodProd) << Texto(wDesc) << wNcm << Texto(p.Unidade) << Quantidade(p.Quantidade)
        << ValorUnitario(p.Quantidade > 0 ? p.ValorItem / p.Quantidade : 0) << Valor(p.ValorItem) << Texto(wCst)
        << Valor(p.AliqICMS) << Valor(p.AliqIPI) << Valor(p.ValorIPI);
      w.Linhas.push_back(r.Texto());
      ++n30;
      wProdutos += p.ValorItem;
      wDesconto += p.Desconto;
      wIPI += p.ValorIPI;
    }
    TLinha t40("40");
    t40 << Valor(d.BaseICMS) << Valor(d.VlrICMS) << Valor(d.BaseST) << Valor(d.VlrST) << Valor(wProdutos) << "0,00"
        << "0,00" << Valor(wDesconto) << Valor(wIPI) << "0,00" << Valor(d.VlrContab) << "0,00" << "0,00" << "0,00";
    w.Linhas.push_back(t40.Texto());
    ++n40;
    w.Linhas.push_back("50|0||||||||||||||||");
    ++n50;
  };
  for (const TDocumento& d : prEntradas) documento(d);
  for (const TDocumento& d : prSaidas) documento(d);
  w.Linhas.push_back("90|" + Contagem5(n20) + "|" + Contagem5(n30) + "|" + Contagem5(n40) + "|" + Contagem5(n50) +
                     "|00000");
  return w;
}

TArquivo Modelo2(const TCabecalho& prCab, const std::vector<TDocumento>& prNotas, bool prEntrega) {
  TArquivo w;
  int n20 = 0, n21 = 0;
  double wLote = 0;
  w.Linhas.push_back(
      (TLinha("10") << "1.00" << Apara(SoDigitos(prCab.CNPJ)) << Data(prCab.Inicio) << Data(prCab.Fim)).Texto());
  for (const TDocumento& d : prNotas) {
    if (Apara(d.Numero).empty()) continue;
    const TParticipante& t = d.Terceiro;
    const bool wId = TerceiroIdentificado(t.CNPJ);
    std::vector<std::string> w21;
    double wProdutos = 0;
    if (!d.Cancelado) {
      int wSeq = 0;
      for (const TLinhaProduto& p : d.Produtos) {
        w.SemProduto = false;
        const std::string c = Apara(p.CodProd);
        long long wCod = 0;
        const auto r = std::from_chars(c.data(), c.data() + c.size(), wCod);
        if (c.empty() || r.ec != std::errc() || r.ptr != c.data() + c.size())
          throw Exception("Código de produto não numérico na nota " + Apara(d.Numero) + ": \"" + p.CodProd +
                          "\" (o registro 21 do modelo 2 leva o código como número).");
        TLinha l("21");
        l << std::to_string(++wSeq) << std::to_string(wCod) << TipoReceita(p.CodNat) << Texto(p.Descricao)
          << Texto(p.Unidade) << QuantidadeCurta(p.Quantidade)
          << Valor(p.Quantidade > 0 ? p.ValorItem / p.Quantidade : 0) << Valor(p.ValorItem);
        w21.push_back(l.Texto());
        wProdutos += p.ValorItem;
      }
    }
    const std::string wSerie = Maiusculas(Apara(d.Serie));
    const double wTotal = wProdutos + d.Frete + d.Seguro;
    auto id = [&](const std::string& s) { return wId ? Texto(s) : std::string(); };
    auto ent = [&](const std::string& s) { return wId && prEntrega ? Texto(Apara(s)) : std::string(); };
    TLinha l("20");
    l << (wSerie == "DU" ? "2" : wSerie == "U" ? "3" : "1") << Apara(SoDigitos(d.Serie)) << Texto(d.Numero)
      << Data(d.Emissao) << Data(d.EntradaSaida) << (wId ? Documento(t.CNPJ) : "") << id(t.Nome) << id(Endereco(t))
      << id(t.Numero) << id(t.Complemento) << id(t.Bairro) << id(t.Cidade) << id(t.UF) << (wId ? SoDigitos(t.CEP) : "")
      << (wId ? Apara(Apara(t.DDD) + Apara(SoDigitos(t.Fone))) : "")
      << Valor(wProdutos > 0 ? wProdutos : d.VlrContab) << "0,00" << Valor(d.Frete) << Valor(d.Seguro) << "0,00" << ""
      << Valor(wTotal > 0 ? wTotal : d.VlrContab) << Texto(d.Observacao) << "" << (prEntrega ? "1" : "2")
      << ent(Endereco(t)) << ent(t.Numero) << ent(t.Complemento) << ent(t.Bairro)
      << (prEntrega ? Texto(Apara(t.Cidade)) : "") << (prEntrega ? Texto(Apara(t.UF)) : "")
      << (d.CondPgto == 1 ? "1" : "2") << "0,00" << "0,00" << "0";
    w.Linhas.push_back(l.Texto());
    w.Linhas.insert(w.Linhas.end(), w21.begin(), w21.end());
    ++n20;
    n21 += static_cast<int>(w21.size());
    wLote += wProdutos;
  }
  w.Linhas.push_back("90|" + std::to_string(n20) + "|" + std::to_string(n21) + "|0|" + Valor(wLote));
  return w;
}

std::string Bytes(const std::vector<std::string>& prLinhas) {
  std::string w;
  for (const std::string& l : prLinhas) {
    w += Utf8ToWin1252(Utf8SomenteWin1252(l));
    w += "\r\n";
  }
  return w;
}

}  // namespace escrita::exportacao::nfpaulista
