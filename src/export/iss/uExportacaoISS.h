#pragma once
// The file object of the ISS layouts that gather a file's records in an in-memory dataset whose
// fields the layout defines, then write it as a text file (UTF-8) or as an XML document: the
// dataset (its own, or a caller's of the same fields), the company's CNPJ and city, the problems
// found in the records, the status of the export and the saving of the file into a folder (under
// the layout's file name) or to a full path.

#include <functional>
#include <string>
#include <vector>

#include "platform/kvt/XMLEscrita.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TDAOFactory;
class TStringList;

class TExportacaoISS : public TComponent {
  KVT_CLASS(TExportacaoISS, TComponent)

public:
  using TCarregaDados = std::function<void(TClientDataSet&)>;

  // Call Inicializa right after constructing (the structure comes from the subclass); prDados may
  // be nil.
  TExportacaoISS(TComponent* prOwner, const std::string& prCNPJEmpresa, int prCodigoIBGE);
  ~TExportacaoISS() override;
  // Defines the own dataset by pCarregaEstrutura, then adopts prDados when given.
  void Inicializa(TClientDataSet* prDados);

  // Adopts a caller's dataset (the caller keeps it): it must hold exactly the structure's fields,
  // found by name in any case and order; raises otherwise.
  void pAtribuiDadosClientDataSet(TClientDataSet* prDataSet);
  void pSetCNPJEmpresa(const std::string& prCNPJ);
  void SetNumeroArquivo(int prNumero) { FNumeroArquivo = prNumero; }
  int NumeroArquivo() const { return FNumeroArquivo; }
  // Fills the own dataset with the rows of a query, each field from the query's column of the same
  // name (a column the query lacks stays empty).
  void CarregaDaConsulta(TDAOFactory& prConsulta);
  // Saves the text lines (when there are any) or the XML document; prErro 0, or 1 when writing failed.
  void pProcessoSalvarArquivo(int& prErro);
  // The subclass writes; the base clears the problems and answers 0.
  virtual int Exportar();

  const std::string& StatusExportacao() const { return FStatusExportacao; }
  const std::vector<std::string>& Inconsistencias() const { return FInconsistencias; }
  void AddInconsistencia(const std::string& prTexto);
  const std::string& CNPJEmpresa() const { return FCNPJEmpresa; }
  int CodIBGECid() const { return FCodIBGECid; }
  TClientDataSet& Dados() { return *FDados; }
  // A folder, or a full file path (a name with an extension).
  std::string Caminho;
  const std::string& CaminhoCompletoArquivoSalvo() const { return FCaminhoCompletoArquivoSalvo; }
  TCarregaDados OnCarregaDados;

protected:
  virtual std::string fRetornaNomeArquivo() = 0;
  virtual void pCarregaEstrutura(TClientDataSet& prDados) = 0;

  std::string FStatusExportacao;
  std::vector<std::string> FArquivoTXT;
  // The XML document (UTF-8), written when there is no text line; every Exportar builds it anew.
  TXMLDocumentoEscrita FArquivoXML;

private:
  bool FDestruirDados = true;
  std::vector<std::string> FInconsistencias;  // sorted, each once
  int FNumeroArquivo = 0;
  std::string FCNPJEmpresa;
  int FCodIBGECid = 0;
  TClientDataSet* FDados = nullptr;
  std::string FCaminhoCompletoArquivoSalvo;
};

// The amount with two decimals and a point, no grouping, the sign kept (-1234.5 gives -1234.50).
std::string fFormataFloatStr(Currency prValor);
// A number formatted the Brazilian way with its points removed and its comma made a point
// (1.234,56 gives 1234.56).
std::string fFormataCampoFloatExportacao(const std::string& prTexto);

}  // namespace escrita
