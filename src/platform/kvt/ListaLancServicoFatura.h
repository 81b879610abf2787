#pragma once
// The imported issued service notes that the billing product sharing the database has invoiced:
// one item per staged note and billed service, kept in order of company, staged key, NFS-e key,
// client, office and invoice.

#include <string>
#include <tuple>
#include <vector>

namespace escrita {

class TDadosLancServicoFatura {
public:
  void SetCodEmp(int prValor) { FCodEmp = prValor; }
  void SetChaveYK(int prValor) { FChaveYK = prValor; }
  void SetChaveNFSe(const std::string& prValor) { FChaveNFSe = prValor; }
  void SetCodCli(int prValor) { FCodCli = prValor; }
  void SetCodEsc(int prValor) { FCodEsc = prValor; }
  void SetChaveFatura(int prValor) { FChaveFatura = prValor; }
  int GetCodEmp() const { return FCodEmp; }
  int GetChaveYK() const { return FChaveYK; }
  const std::string& GetChaveNFSe() const { return FChaveNFSe; }
  int GetCodCli() const { return FCodCli; }
  int GetCodEsc() const { return FCodEsc; }
  int GetChaveFatura() const { return FChaveFatura; }

  bool operator<(const TDadosLancServicoFatura& o) const {
    return std::tie(FCodEmp, FChaveYK, FChaveNFSe, FCodCli, FCodEsc, FChaveFatura) <
           std::tie(o.FCodEmp, o.FChaveYK, o.FChaveNFSe, o.FCodCli, o.FCodEsc, o.FChaveFatura);
  }

private:
  int FCodEmp = 0;
  int FChaveYK = 0;
  std::string FChaveNFSe;
  int FCodCli = 0;
  int FCodEsc = 0;
  int FChaveFatura = 0;
};

class TListaLancServicoFatura {
public:
  // Inserts the item in its place (the list stays sorted).
  void Add(const TDadosLancServicoFatura& prItem);
  int Count() const { return static_cast<int>(FItens.size()); }
  const TDadosLancServicoFatura& operator[](int prIndice) const { return FItens.at(prIndice); }
  void Clear() { FItens.clear(); }

private:
  std::vector<TDadosLancServicoFatura> FItens;
};

}  // namespace escrita
