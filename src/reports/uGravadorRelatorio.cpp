#include "reports/uGravadorRelatorio.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace GravadorRelatorio_ {

// A text as a field of the file: an apostrophe before a formula's first sign, quotes around a text
// that holds the separator, a quote or a line break.
std::string Texto(const std::string& prTexto) {
  std::string w = prTexto;
  if (!w.empty() && (w[0] == '=' || w[0] == '+' || w[0] == '-' || w[0] == '@')) w.insert(0, "'");
  if (w.find_first_of(";\"\r\n") == std::string::npos) return w;
  std::string q = "\"";
  for (char c : w) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

}  // namespace GravadorRelatorio_

TConjuntoRelatorio TConjuntoRelatorio::De(const std::string& prNome, TClientDataSet& prDados) {
  TConjuntoRelatorio w;
  w.Nome = prNome;
  for (int i = 0; i < prDados.FieldCount(); ++i) w.Colunas.push_back(prDados.FieldName(i));
  for (prDados.First(); !prDados.Eof(); prDados.Next()) {
    std::vector<Variant> l;
    l.reserve(w.Colunas.size());
    for (const std::string& c : w.Colunas) l.push_back(prDados.Value(c));
    w.Linhas.push_back(std::move(l));
  }
  prDados.First();
  return w;
}

TConjuntoRelatorio TConjuntoRelatorio::De(const std::string& prNome, TDAOFactory& prDados) {
  TConjuntoRelatorio w;
  w.Nome = prNome;
  w.Colunas = prDados.FieldNames();
  for (prDados.First(); !prDados.Eof(); prDados.Next()) {
    std::vector<Variant> l;
    l.reserve(w.Colunas.size());
    for (int i = 0; i < static_cast<int>(w.Colunas.size()); ++i) {
      TField& f = prDados.Fields(i);
      if (f.IsNull())
        l.emplace_back();
      else if (f.DataType() == ftDate || f.DataType() == ftDateTime)
        l.emplace_back(f.AsDateTime());
      else
        l.push_back(f.AsVariant());
    }
    w.Linhas.push_back(std::move(l));
  }
  prDados.First();
  return w;
}

std::string TGravadorRelatorio::NomeArquivo(const std::string& prRelatorio, const std::string& prConjunto) {
  return prRelatorio + "_" + prConjunto + ".csv";
}

std::string TGravadorRelatorio::Campo(const Variant& prValor) {
  switch (prValor.VarType()) {
    case TVarType::Null: return std::string();
    case TVarType::Integer: return std::to_string(prValor.AsInt64());
    case TVarType::Currency: return prValor.AsCurrency().ToString(',');
    case TVarType::Float: {
      const double d = prValor.AsFloat();
      if (!std::isfinite(d)) return std::string();
      return Currency(d).ToString(',');
    }
    case TVarType::DateTime: {
      const TDateTime d = prValor.AsDateTime();
      if (d == TDateTime()) return std::string();
      return FormatDateTime("dd/mm/yyyy", d);
    }
    case TVarType::Boolean: return prValor.AsString();
    case TVarType::String: return GravadorRelatorio_::Texto(prValor.AsString());
  }
  return std::string();
}

std::string TGravadorRelatorio::Conteudo(const TConjuntoRelatorio& prConjunto) {
  std::string w;
  for (size_t i = 0; i < prConjunto.Colunas.size(); ++i)
    w += (i ? ";" : "") + GravadorRelatorio_::Texto(UpperCase(prConjunto.Colunas[i]));
  w += "\r\n";
  for (const auto& l : prConjunto.Linhas) {
    for (size_t i = 0; i < l.size(); ++i) w += (i ? ";" : "") + Campo(l[i]);
    w += "\r\n";
  }
  return Utf8ToWin1252(Utf8SomenteWin1252(w));
}

std::string TGravadorRelatorio::Grava(const std::string& prPasta, const std::string& prRelatorio,
                                      const TConjuntoRelatorio& prConjunto) {
  const std::string wCaminho = (std::filesystem::path(prPasta) / NomeArquivo(prRelatorio, prConjunto.Nome)).string();
  const std::string wBytes = Conteudo(prConjunto);
  std::ofstream o(wCaminho, std::ios::binary | std::ios::trunc);
  if (o) o.write(wBytes.data(), static_cast<std::streamsize>(wBytes.size()));
  o.close();
  if (!o) throw Exception("Não foi possível gravar " + wCaminho + ".");
  return wCaminho;
}

}  // namespace escrita
