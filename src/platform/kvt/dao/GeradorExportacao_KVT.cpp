#include "platform/kvt/dao/GeradorExportacao_KVT.h"

#include <cmath>
#include <cstdio>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace GeradorExportacao_KVT_ {

// The first prN characters of UTF-8 text (all of it when shorter); prTem answers how many it has.
std::string PrimeirosCaracteres(const std::string& prTexto, int prN, int& prTem) {
  size_t wPos = 0;
  prTem = 0;
  while (wPos < prTexto.size() && prTem < prN) {
    NextUtf8Char(prTexto, wPos);
    ++prTem;
  }
  return prTexto.substr(0, wPos);
}

bool SoBrancos(const std::string& prTexto) {
  for (char c : prTexto)
    if (c != ' ') return false;
  return true;
}

// The amount with prCasas decimals (0 to 4), without sign, "." as the decimal separator.
std::string ValorComCasas(double prValor, int prCasas) {
  if (prCasas < 0) prCasas = 0;
  if (prCasas > 4) prCasas = 4;
  long long wDivisor = 1;
  for (int i = prCasas; i < 4; ++i) wDivisor *= 10;
  const long long wUnidades = std::llround(std::fabs(static_cast<double>(Currency(prValor).Raw()) / static_cast<double>(wDivisor)));
  if (prCasas == 0) return std::to_string(wUnidades);
  long long wEscala = 1;
  for (int i = 0; i < prCasas; ++i) wEscala *= 10;
  char b[48];
  std::snprintf(b, sizeof b, "%lld.%0*lld", wUnidades / wEscala, prCasas, wUnidades % wEscala);
  return b;
}

}  // namespace GeradorExportacao_KVT_

// ---- records with value functions

void TGeradorExportacao_KVT::SetLeiaute(const std::string& prVersao, std::vector<TRegistroLeiauteKVT> prRegistros) {
  FVersao = prVersao;
  FRegistros = std::move(prRegistros);
}

std::string TGeradorExportacao_KVT::FormataCampo(const TCampoLeiauteKVT& prCampo, const Variant& prValor) {
  const size_t n = static_cast<size_t>(prCampo.Tamanho);
  std::string t;
  switch (prCampo.Forma) {
    case 'N':
    case 'V': {
      long long v = 0;
      if (!prValor.IsNull()) {
        if (prCampo.Forma == 'V') {
          const Currency c = Currency(prValor.AsFloat());
          if (c.Raw() < 0) throw Exception("Campo " + prCampo.Nome + " do leiaute com valor negativo.");
          v = (c.Raw() + 50) / 100;
        } else {
          v = prValor.AsInt64Def();
          if (v < 0) throw Exception("Campo " + prCampo.Nome + " do leiaute com valor negativo.");
        }
      }
      t = std::to_string(v);
      if (t.size() > n) throw Exception("Campo " + prCampo.Nome + " do leiaute não cabe em " + std::to_string(n) + " posições.");
      return std::string(n - t.size(), '0') + t;
    }
    default: {
      t = prValor.AsStringDef();
      // Characters, not bytes, fill the width.
      std::string w;
      size_t wChars = 0;
      for (size_t i = 0; i < t.size() && wChars < n; ++wChars) {
        size_t l = 1;
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c >= 0xF0) l = 4; else if (c >= 0xE0) l = 3; else if (c >= 0xC0) l = 2;
        w += t.substr(i, l);
        i += l;
      }
      return w + std::string(n - wChars, ' ');
    }
  }
}

bool TGeradorExportacao_KVT::Executa(std::string& prErro) {
  prErro.clear();
  if (!TemLeiaute()) {
    prErro = "Leiaute do arquivo indisponível.";
    return false;
  }
  TStringListWriter wLista;
  for (const TRegistroLeiauteKVT& r : FRegistros) {
    auto wLinha = [&] {
      std::string l;
      for (const TCampoLeiauteKVT& c : r.Campos) l += FormataCampo(c, c.Valor ? c.Valor() : Variant());
      wLista.Add(l);
    };
    if (r.Linhas)
      r.Linhas(wLinha);
    else
      wLinha();
  }
  return SalvarArquivo(&wLista, FPasta + "/" + FArquivo, true);
}

// ---- field lists over datasets

TFieldExportacao_KVT* TListaFieldsExportacao_KVT::Add() {
  FCampos.push_back(std::make_unique<TFieldExportacao_KVT>());
  return FCampos.back().get();
}

int TListaFieldsExportacao_KVT::Tamanho() const {
  int w = 0;
  for (const auto& c : FCampos) w += c->GetFieldLength();
  return w;
}

std::string TFormatacaoExportacao::FormataCampo(const TFieldExportacao_KVT& prCampo, const TClientDataSet* prDados,
                                                bool* prNegativo, double* prValor) {
  using namespace GeradorExportacao_KVT_;
  if (prNegativo) *prNegativo = false;
  const int n = prCampo.GetFieldLength();
  const std::string& wNome = prCampo.GetFieldName();
  const bool wSemNome = SoBrancos(wNome);
  std::string wTexto;
  if (!wSemNome) {
    if (!prCampo.GetLiteral() && prDados && prDados->Active() && prDados->TemCampo(wNome)) {
      const Variant v = prDados->Eof() && prDados->IsEmpty() ? Variant() : prDados->Value(wNome);
      if (!v.IsNull()) {
        switch (prCampo.GetFieldType()) {
          case ftFloat:
          case ftCurrency: {
            const double d = v.AsFloat();
            if (Currency(d).Raw() < 0) {
              if (prNegativo) *prNegativo = true;
              if (prValor) *prValor = d;
            }
            wTexto = ValorComCasas(d, prCampo.GetCasasDecimaisCampo());
            break;
          }
          case ftDate:
            wTexto = v.VarType() == TVarType::String && Trim(v.AsString()).empty() ? std::string()
                                                                                   : FormatDateTime("ddmmyyyy", v.AsDateTime());
            break;
          case ftInteger:
          case ftSmallint:
          case ftLargeint:
            wTexto = v.VarType() == TVarType::String ? Trim(v.AsString()) : std::to_string(v.AsInt64());
            break;
          default:
            wTexto = v.AsString();
        }
      }
    } else {
      wTexto = wNome;
    }
  }
  for (char c : prCampo.GetCharAIgnorar()) wTexto = StringReplace(wTexto, std::string(1, c), "", {rfReplaceAll});
  std::string wPreenche = Utf8SomenteWin1252(prCampo.GetPreenchimento());
  // A field with no text of its own is its fill: one character over the length, or the fill text.
  if (wSemNome && Utf8Length(wPreenche) != 1) {
    wTexto = wPreenche;
    wPreenche = " ";
  }
  if (wPreenche.empty()) wPreenche = " ";
  int wTem = 0;
  const std::string wUm = PrimeirosCaracteres(wPreenche, 1, wTem);
  wTexto = PrimeirosCaracteres(Utf8SomenteWin1252(wTexto), n, wTem);
  std::string wResto;
  wResto.reserve(static_cast<size_t>(n - wTem) * wUm.size());
  for (int i = wTem; i < n; ++i) wResto += wUm;
  return prCampo.GetFieldAlignment() == 1 ? wResto + wTexto : wTexto + wResto;
}

std::string TGeradorExportacao_KVT::Linha(const TRegistroExportacao_KVT& prRegistro, int prTotalLinhas) {
  std::string w;
  const TListaFieldsExportacao_KVT& l = prRegistro.GetFields();
  for (int i = 0; i < l.Count(); ++i) {
    const TFieldExportacao_KVT& c = *l.Items(i);
    if (prTotalLinhas > 0 && c.GetFieldName() == TEndExportacao_KVT::cTotalLinhas) {
      TFieldExportacao_KVT wTotal = c;
      wTotal.SetFieldName(std::to_string(prTotalLinhas));
      wTotal.SetLiteral(true);
      w += TFormatacaoExportacao::FormataCampo(wTotal, nullptr);
      continue;
    }
    bool wNegativo = false;
    double wValor = 0.0;
    w += TFormatacaoExportacao::FormataCampo(c, prRegistro.GetDataSet(), &wNegativo, &wValor);
    if (wNegativo) FNegativos.push_back({prRegistro.GetNome(), c.GetFieldName(), wValor});
  }
  return w;
}

std::string TGeradorExportacao_KVT::LinhaEnd(int prTotalLinhas) {
  return FEnd ? Linha(*FEnd, prTotalLinhas) : std::string();
}

int TGeradorExportacao_KVT::Exportar() {
  std::vector<std::string>& wLinhas = FArquivoExportacao.Linhas();
  const size_t wAntes = wLinhas.size();
  if (FHeader && FHeader->GetFields().Count() > 0) wLinhas.push_back(Linha(*FHeader, 0));
  if (FDados && FDados->Active()) {
    for (; !FDados->Eof(); FDados->Next())
      for (TGroupHeaderExportacao_KVT* g : FGrupos)
        if (g && g->GetFields().Count() > 0) wLinhas.push_back(Linha(*g, 0));
  }
  for (TGroupEndExportacao_KVT* g : FFinsGrupo)
    if (g && g->GetFields().Count() > 0) wLinhas.push_back(Linha(*g, 0));
  if (FEnd && FEnd->GetFields().Count() > 0) wLinhas.push_back(Linha(*FEnd, static_cast<int>(wLinhas.size()) + 1));
  return static_cast<int>(wLinhas.size() - wAntes);
}

}  // namespace escrita
