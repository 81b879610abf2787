// The line base of the official text files written with separators.

#include "core/uLinhaArquivoOficial.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"

namespace escrita::arquivo {

namespace uLinhaArquivoOficial_ {

// The format patterns of 0 to 8 decimals, made once ("0", "0.0", ... "0.00000000").
const std::string& Padrao(int prCasas, bool prFlutuante) {
  static const auto cPadroes = [] {
    std::array<std::array<std::string, 9>, 2> w;
    for (int c = 0; c <= 8; ++c) {
      const std::string wCasas = c > 0 ? "." + std::string(static_cast<size_t>(c), '0') : std::string();
      w[0][static_cast<size_t>(c)] = "0" + wCasas;
      w[1][static_cast<size_t>(c)] = "#0" + wCasas;
    }
    return w;
  }();
  return cPadroes[prFlutuante ? 1 : 0][static_cast<size_t>(std::clamp(prCasas, 0, 8))];
}

}  // namespace uLinhaArquivoOficial_

using namespace uLinhaArquivoOficial_;

// ---- the line

std::string Linha(std::string_view prRegistro, std::initializer_list<std::string_view> prCampos) {
  size_t wTamanho = prRegistro.size() + 2;
  for (std::string_view c : prCampos) wTamanho += c.size() + 1;
  std::string w;
  w.reserve(wTamanho);
  w += '|';
  AcrescentaCampo(w, prRegistro);
  for (std::string_view c : prCampos) AcrescentaCampo(w, c);
  return w;
}

std::string Linha(std::string_view prRegistro, const std::vector<std::string>& prCampos) {
  size_t wTamanho = prRegistro.size() + 2;
  for (const std::string& c : prCampos) wTamanho += c.size() + 1;
  std::string w;
  w.reserve(wTamanho);
  w += '|';
  AcrescentaCampo(w, prRegistro);
  for (const std::string& c : prCampos) AcrescentaCampo(w, c);
  return w;
}

std::string LinhaDeCampos(const std::vector<std::string>& prRegistroECampos) {
  std::string w = "|";
  for (const std::string& c : prRegistroECampos) AcrescentaCampo(w, c);
  return w;
}

std::string LinhaAbertura(std::string_view prRegistro, bool prTemDados) {
  return Linha(prRegistro, {prTemDados ? "0" : "1"});
}

std::string LinhaQuantidade(std::string_view prRegistro, int prQtd) {
  return Linha(prRegistro, {std::to_string(prQtd)});
}

// ---- the fields

std::string Valor(Currency prValor, int prCasas, TArredondamento prArredondamento) {
  if (prArredondamento == arMeioPar) return prValor.ToFixed(std::clamp(prCasas, 0, 4), ',');
  return FormatFloat(Padrao(prCasas, false), prValor);
}

std::string ValorCurto(Currency prValor) { return prValor.ToString(','); }

std::string Valor(double prValor, int prCasas) { return FormatFloat(Padrao(prCasas, true), prValor); }

std::string Valor(const TField& prCampo, int prCasas) {
  return Valor(prCampo.IsNull() ? 0.0 : prCampo.AsFloat(), prCasas);
}

std::string Data(const TField& prCampo) { return prCampo.IsNull() ? std::string() : Data(prCampo.AsDateTime()); }

std::string ValorOuVazio(Currency prValor, int prCasas) {
  if (prValor == Currency(-1)) return std::string();
  return Valor(prValor, prCasas);
}

std::string Data(TDateTime prData) { return prData.IsEmpty() ? std::string() : FormatDateTime("ddmmyyyy", prData); }

std::string MesAno(TDateTime prData) { return prData.IsEmpty() ? std::string() : FormatDateTime("mmyyyy", prData); }

std::string Texto(std::string_view prTexto, std::string_view prSubstituto) {
  const std::string wSemSeparador = StringReplace(prTexto, "|", prSubstituto, {rfReplaceAll});
  return Trim(Copy(wSemSeparador, 1, 255));
}

std::string Texto(const TField& prCampo) { return Texto(Trim(prCampo.AsString())); }

std::string TextoUnidade(std::string_view prUnidade) { return UpperCase(Trim(prUnidade)); }

void AcrescentaEscalado(std::string& prLinha, int64_t prValor, int prCasas) {
  // (written from the last digit back into a buffer of the line's widest value: every field of a
  // large file passes here)
  if (prCasas >= 0 && prCasas <= 20) {
    char wBuf[48];
    char* const wFim = wBuf + sizeof wBuf;
    char* p = wFim;
    uint64_t u = prValor < 0 ? 0 - static_cast<uint64_t>(prValor) : static_cast<uint64_t>(prValor);
    if (prCasas > 0) {
      for (int k = 0; k < prCasas; ++k, u /= 10) *--p = static_cast<char>('0' + u % 10);
      *--p = ',';
    }
    do {
      *--p = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    if (prValor < 0) *--p = '-';
    prLinha.append(p, static_cast<size_t>(wFim - p));
    return;
  }
  if (prValor < 0) prLinha += '-';
  std::string wDigitos =
      std::to_string(prValor < 0 ? 0 - static_cast<uint64_t>(prValor) : static_cast<uint64_t>(prValor));
  if (prCasas <= 0) {
    prLinha += wDigitos;
    return;
  }
  if (wDigitos.size() <= static_cast<size_t>(prCasas)) wDigitos.insert(0, prCasas + 1 - wDigitos.size(), '0');
  prLinha.append(wDigitos, 0, wDigitos.size() - prCasas);
  prLinha += ',';
  prLinha.append(wDigitos, wDigitos.size() - prCasas, std::string::npos);
}

void AcrescentaQuatroCasas(std::string& prLinha, int64_t prQuatroCasas, int prCasas) {
  int64_t wDivisor = 1;
  for (int k = prCasas; k < 4; ++k) wDivisor *= 10;
  int64_t w = prQuatroCasas;
  if (wDivisor > 1) {
    const int64_t wMeio = wDivisor / 2;
    w = w < 0 ? -((-w + wMeio) / wDivisor) : (w + wMeio) / wDivisor;
  }
  AcrescentaEscalado(prLinha, w, prCasas);
}

// ---- the register layouts

TValorCampo TValorCampo::QuatroCasas(const Variant& prValor) {
  return Escalado(prValor.IsNull() ? 0 : prValor.AsCurrency().Raw(), 4);
}

void TValorCampo::Acrescenta(std::string& prLinha, const TCampoRegistro& prCampo) const {
  switch (FTipo) {
    case vtVazio:
      break;
    case vtTexto:
      if (FTexto.find('|') == std::string::npos)
        prLinha += FTexto;
      else
        for (char c : FTexto)
          if (c != '|') prLinha += c;
      break;
    case vtMoeda:
      prLinha += prCampo.Forma == fvCurto ? ValorCurto(FMoeda) : Valor(FMoeda, prCampo.Casas, prCampo.Arredondamento);
      break;
    case vtFlutuante:
      prLinha += Valor(FFlutuante, prCampo.Casas);
      break;
    case vtInteiro:
      if (prCampo.Tipo == tcValor)
        TValorCampo(Currency(FInteiro)).Acrescenta(prLinha, prCampo);
      else
        prLinha += std::to_string(FInteiro);
      break;
    case vtEscalado: {
      long long w = FInteiro;
      int wCasas = FCasas;
      for (; wCasas < prCampo.Casas; ++wCasas) w *= 10;
      long long wDivisor = 1;
      for (; wCasas > prCampo.Casas; --wCasas) wDivisor *= 10;
      if (wDivisor > 1) w = w < 0 ? -((-w + wDivisor / 2) / wDivisor) : (w + wDivisor / 2) / wDivisor;
      AcrescentaEscalado(prLinha, w, prCampo.Casas);
      break;
    }
    case vtData:
      prLinha += prCampo.Tipo == tcMesAno ? MesAno(FData) : Data(FData);
      break;
    case vtColuna:
      if (prCampo.Tipo == tcData || prCampo.Tipo == tcMesAno) {
        if (!FColuna->IsNull())
          prLinha += prCampo.Tipo == tcMesAno ? MesAno(FColuna->AsDateTime()) : Data(FColuna->AsDateTime());
      } else if (prCampo.Tipo != tcValor) {
        TValorCampo(colunas::Texto(*FColuna)).Acrescenta(prLinha, prCampo);
      } else {
        prLinha += Valor(*FColuna, prCampo.Casas);
      }
      break;
  }
}

std::string Linha(const TRegistro& prRegistro, std::span<const TValorCampo> prValores) {
  if (prValores.size() != prRegistro.Campos.size())
    throw std::logic_error(std::string("Registro ") + prRegistro.Codigo + " com " + std::to_string(prValores.size()) +
                           " campos; o leiaute tem " + std::to_string(prRegistro.Campos.size()) + ".");
  std::string w;
  w.reserve(8 + prValores.size() * 8);
  w += '|';
  AcrescentaCampo(w, prRegistro.Codigo);
  for (size_t i = 0; i < prValores.size(); ++i) {
    prValores[i].Acrescenta(w, prRegistro.Campos[i]);
    w += '|';
  }
  return w;
}

std::string Linha(const TRegistro& prRegistro, std::initializer_list<TValorCampo> prValores) {
  return Linha(prRegistro, std::span<const TValorCampo>(prValores.begin(), prValores.size()));
}

// ---- the columns

namespace colunas {

std::string Texto(TDAOFactory& prDao, const char* prColuna) {
  TField* f = prDao.FindField(prColuna);
  return f && !f->IsNull() ? Trim(f->AsString()) : std::string();
}

std::string Texto(const TField& prCampo) { return Trim(prCampo.AsString()); }

int Numero(TDAOFactory& prDao, const char* prColuna) {
  TField* f = prDao.FindField(prColuna);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

Currency Valor(TDAOFactory& prDao, const char* prColuna) {
  TField* f = prDao.FindField(prColuna);
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

TDateTime Data(TDAOFactory& prDao, const char* prColuna) {
  TField* f = prDao.FindField(prColuna);
  return f && !f->IsNull() ? f->AsDateTime() : TDateTime();
}

}  // namespace colunas

// ---- the counter

std::string TContagemRegistros::Chave(std::string_view prRegistro) {
  std::string w(prRegistro);
  for (char& c : w)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return w;
}

void TContagemRegistros::Soma(std::string_view prRegistro, int prQtd) {
  if (!FItens.empty() && prRegistro == FUltimo) {
    FItens[FUltimoIndice].second += prQtd;
    return;
  }
  auto [it, wNovo] = FIndice.try_emplace(Chave(prRegistro), FItens.size());
  if (wNovo)
    FItens.emplace_back(std::string(prRegistro), prQtd);
  else
    FItens[it->second].second += prQtd;
  FUltimo.assign(prRegistro);
  FUltimoIndice = it->second;
}

void TContagemRegistros::Zera(std::string_view prRegistro) {
  const auto it = FIndice.find(Chave(prRegistro));
  if (it != FIndice.end()) FItens[it->second].second = 0;
}

int TContagemRegistros::Quantidade(std::string_view prRegistro) const {
  const auto it = FIndice.find(Chave(prRegistro));
  return it == FIndice.end() ? 0 : FItens[it->second].second;
}

int TContagemRegistros::Total() const {
  int w = 0;
  for (const auto& i : FItens) w += i.second;
  return w;
}

std::string TContagemRegistros::Linha(const TRegistro& prRegistro, std::initializer_list<TValorCampo> prValores) {
  return Linha(prRegistro, std::span<const TValorCampo>(prValores.begin(), prValores.size()));
}

std::string TContagemRegistros::Linha(const TRegistro& prRegistro, std::span<const TValorCampo> prValores) {
  std::string w = arquivo::Linha(prRegistro, prValores);
  Soma(prRegistro.Codigo);
  return w;
}

std::string TContagemRegistros::LinhaAbertura(std::string_view prRegistro, bool prTemDados) {
  Soma(prRegistro);
  return arquivo::LinhaAbertura(prRegistro, prTemDados);
}

std::string TContagemRegistros::LinhaEncerramento(std::string_view prRegistro) {
  Soma(prRegistro);
  return LinhaQuantidade(prRegistro, prRegistro.empty() ? Total() : DoBloco(prRegistro[0]));
}

int TContagemRegistros::DoBloco(char prBloco) const {
  const char wBloco = prBloco >= 'a' && prBloco <= 'z' ? static_cast<char>(prBloco - 'a' + 'A') : prBloco;
  int w = 0;
  for (auto it = FIndice.lower_bound(std::string(1, wBloco)); it != FIndice.end() && it->first[0] == wBloco; ++it)
    w += FItens[it->second].second;
  return w;
}

std::vector<std::pair<std::string, int>> TContagemRegistros::Ordenados() const {
  std::vector<std::pair<std::string, int>> w;
  w.reserve(FItens.size());
  for (const auto& [wChave, wIndice] : FIndice) w.push_back(FItens[wIndice]);
  return w;
}

void TContagemRegistros::Clear() {
  FItens.clear();
  FIndice.clear();
  FUltimo.clear();
  FUltimoIndice = 0;
}

// ---- fixed-width lines

namespace fixo {

std::string Numerico(std::string_view prTexto, int prTamanho) {
  const int wQtd = Utf8Length(prTexto);
  if (wQtd >= prTamanho) return std::string(prTexto.substr(Utf8Offset(prTexto, wQtd - prTamanho)));
  return std::string(static_cast<size_t>(prTamanho - wQtd), '0') + std::string(prTexto);
}

std::string Numerico(long long prValor, int prTamanho) {
  return Numerico(std::to_string(prValor < 0 ? 0 - static_cast<unsigned long long>(prValor)
                                             : static_cast<unsigned long long>(prValor)),
                  prTamanho);
}

std::string Texto(std::string_view prTexto, int prTamanho) {
  // The characters the file will hold (Windows-1252, others in their closest form), counted before
  // filling; a line break or other control character in a registry text would break the line.
  std::string w = Utf8SomenteWin1252(prTexto);
  for (char& c : w)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  const int wQtd = Utf8Length(w);
  if (wQtd >= prTamanho) return CortaTextoUtf8(w, prTamanho);
  return w + std::string(static_cast<size_t>(prTamanho - wQtd), ' ');
}

bool Valor(Currency prValor, int prTamanho, int prCasas, std::string& prSaida) {
  // Rounded half to the even digit (as Currency::ToFixed), then digits only.
  const std::string wTexto = prValor.ToFixed(std::clamp(prCasas, 0, 4), '.');
  std::string wDigitos;
  for (char c : wTexto)
    if (c >= '0' && c <= '9') wDigitos += c;
  if (prValor < Currency() || static_cast<int>(wDigitos.size()) > prTamanho) {
    prSaida.assign(static_cast<size_t>(prTamanho), '0');
    return false;
  }
  prSaida = Numerico(wDigitos, prTamanho);
  return true;
}

std::string Data(TDateTime prData) {
  return prData.IsEmpty() ? std::string(8, '0') : FormatDateTime("yyyymmdd", prData);
}

bool TValor::Acrescenta(std::string& prLinha, const TCampoFixo& prCampo) const {
  const bool wNumero = prCampo.Tipo != tfTexto;
  switch (FTipo) {
    case vtVazio:
      prLinha.append(static_cast<size_t>(prCampo.Tamanho), wNumero ? '0' : ' ');
      return true;
    case vtTexto:
      prLinha += wNumero ? Numerico(FTexto, prCampo.Tamanho) : Texto(FTexto, prCampo.Tamanho);
      return true;
    case vtData:
      prLinha += prCampo.Tipo == tfTexto ? Texto(Data(FData), prCampo.Tamanho) : Numerico(Data(FData), prCampo.Tamanho);
      return true;
    case vtInteiro:
    case vtMoeda:
      break;
  }
  if (prCampo.Tipo == tfValor || prCampo.Tipo == tfQuantidade) {
    std::string w;
    const bool wCabe = Valor(Moeda(), prCampo.Tamanho, prCampo.Casas, w);
    prLinha += w;
    return wCabe;
  }
  const std::string wDigitos = FTipo == vtInteiro ? Numerico(FInteiro, prCampo.Tamanho)
                                                  : Numerico(static_cast<long long>(FMoeda.ToDouble()), prCampo.Tamanho);
  prLinha += wNumero ? wDigitos : Texto(wDigitos, prCampo.Tamanho);
  return true;
}

std::string Linha(const TRegistro& prRegistro, std::span<const TValor> prValores,
                  std::vector<TCampoRecusado>* prRecusados) {
  if (prValores.size() != prRegistro.Campos.size())
    throw std::logic_error(std::string("Registro ") + prRegistro.Codigo + " com " + std::to_string(prValores.size()) +
                           " campos; o leiaute tem " + std::to_string(prRegistro.Campos.size()) + ".");
  std::string w;
  w.reserve(static_cast<size_t>(prRegistro.Tamanho()));
  w += prRegistro.Codigo;
  for (size_t i = 0; i < prValores.size(); ++i)
    if (!prValores[i].Acrescenta(w, prRegistro.Campos[i]) && prRecusados)
      prRecusados->push_back({&prRegistro.Campos[i], prValores[i].Moeda()});
  return w;
}

std::string Linha(const TRegistro& prRegistro, std::initializer_list<TValor> prValores,
                  std::vector<TCampoRecusado>* prRecusados) {
  return Linha(prRegistro, std::span<const TValor>(prValores.begin(), prValores.size()), prRecusados);
}

}  // namespace fixo

}  // namespace escrita::arquivo
