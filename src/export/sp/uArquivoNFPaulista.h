#pragma once
// The São Paulo NF Paulista files of one company and period: the pipe-separated file of the model
// 1/1A notes (NFSPMOD1: registers 10, 20, 30, 40, 50, 90) and that of the model 2 consumer-sale
// notes (NFSPMOD2: registers 10, 20, 21, 90). The lines are built from the selected documents with
// their product lines; the bytes are Windows-1252 with CR LF, amounts "1234,50" and quantities
// "12,5000" whatever the locale. A "|" (or a line break) inside a text becomes a blank, so that a
// text can never shift the fields after it.

#include <string>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace escrita::exportacao::nfpaulista {

// One product line of a document.
struct TLinhaProduto {
  std::string CodProd, Descricao, NCM, Unidade;
  double Quantidade = 0, ValorItem = 0, Desconto = 0, AliqICMS = 0, AliqIPI = 0, ValorIPI = 0;
  std::string CSTICMS;
  std::string PrefixoNat;  // the item's CFOP (model 1)
  std::string CodNat;      // the item's nature code (model 2: the revenue type)
};

// The participant of a document as the participant registry holds it.
struct TParticipante {
  std::string CNPJ, Nome, Logradouro, Endereco, Numero, Complemento, Bairro, Cidade, UF, CEP, DDD, Fone, IE;
};

// One selected document: its sums over the items taken, its nature, its observation (that of its
// first item) and its product lines.
struct TDocumento {
  bool Entrada = false;
  bool Cancelado = false;
  std::string Numero, Serie, CodNat, NomeNat, Observacao;
  TDateTime Emissao, EntradaSaida;
  double VlrContab = 0, BaseICMS = 0, VlrICMS = 0, BaseST = 0, VlrST = 0;
  double Frete = 0, Seguro = 0;  // model 2: the items' NF Paulista freight and insurance
  int CondPgto = 0;
  TParticipante Terceiro;
  std::vector<TLinhaProduto> Produtos;
};

// The period as the header writes it (dd/mm/yyyy) and the company's CNPJ.
struct TCabecalho {
  std::string CNPJ;
  TDateTime Inicio, Fim;
};

// The lines of a file and whether no document of it had a product line.
struct TArquivo {
  std::vector<std::string> Linhas;
  bool SemProduto = true;
};

// Formats, independent of the locale.
std::string Valor(double prValor);           // 1234,50
std::string Quantidade(double prValor);      // 12,5000
std::string ValorUnitario(double prValor);   // 10,1234
std::string QuantidadeCurta(double prValor); // 2  1,5  0,125
// The text of a field: "|", CR and LF become blanks.
std::string Texto(const std::string& prTexto);
// The CFOP of a nature code: its letters and digits, the first four.
std::string Cfop(const std::string& prCodNat);
// The model 2 revenue type of a nature code: "2", "3" or "1"; a CFOP that is not a number is refused.
std::string TipoReceita(const std::string& prCodNat);
// Whether a model 2 consumer is identified: a document that is neither empty nor one repeated sign.
bool TerceiroIdentificado(const std::string& prCNPJ);
// Whether a document of summed accounting value prValor takes part in selection prSelecao:
// 0 above 1000,00, 1 up to 1000,00, any other all.
bool Selecionado(int prSelecao, double prValor);
// "NFSPMOD1" / "NFSPMOD2" + the company in at least four digits + ".TXT".
std::string NomeArquivo(int prModelo, int prEmpresa);

// The model 1 file: the entry documents and then the exit documents, each list in the order given.
TArquivo Modelo1(const TCabecalho& prCab, const std::vector<TDocumento>& prEntradas,
                 const std::vector<TDocumento>& prSaidas);
// The model 2 file; prEntrega: the delivery option.
TArquivo Modelo2(const TCabecalho& prCab, const std::vector<TDocumento>& prNotas, bool prEntrega);

// The bytes of a file: Windows-1252, each line ended by CR LF.
std::string Bytes(const std::vector<std::string>& prLinhas);

}  // namespace escrita::exportacao::nfpaulista
