#pragma once
// TRegistros: the lines of one Sintegra file, one list per register type, built from the export's
// datasets (TDaoSQL) for the current company, month and document: the shared routines of every
// register builder (amounts, document numbers, product codes, situation letters, the MG test,
// messages), the header registers 10 and 11, and register 90 with the joining of the file's lines
// in register order. TLinhasArquivo: the lines of one register type, kept in a temporary file until
// the file is written. TStringListSintegra: the list of the MG 88 lines, sorted at the end.

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/uLinhaArquivoOficial.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

namespace escrita {

class TDAOFactory;
class TDaoSQL;
class TEdit_Codigo_Search_KVT;
class TExportacaoSintegraMGR;

// The lines of one register type of the file being built, in the order they came: each written once,
// as the file holds it (Windows-1252, CR LF), into an anonymous temporary file (no name in any
// folder, so that an interrupted or failed run leaves nothing behind), and copied into the file when
// it is written. Only their count stays in memory, and each line is counted, as it is added, under
// the register type of the list in the file's counter (when the list has one).
class TLinhasArquivo {
public:
  TLinhasArquivo() = default;
  // prTipo: the register type the lines are counted under in prContagem (not owned).
  TLinhasArquivo(arquivo::TContagemRegistros* prContagem, std::string prTipo)
      : FContagem(prContagem), FTipo(std::move(prTipo)) {}
  TLinhasArquivo(const TLinhasArquivo&) = delete;
  TLinhasArquivo& operator=(const TLinhasArquivo&) = delete;
  ~TLinhasArquivo();
  // Appends a line (UTF-8), counted under prTipo (the list's type when empty); answers its index.
  int Add(const std::string& prLinha, std::string_view prTipo = {});
  int Count() const { return FQtd; }
  // Every line, in order, into prSaida.
  void CopiaPara(std::ostream& prSaida) const;
  // The bytes written so far (where the next line starts).
  long long Bytes() const { return FBytes; }
  // True when the bytes from prInicio are prTexto (a line as TextoDoArquivo gives it).
  bool Confere(long long prInicio, const std::string& prTexto) const;
  // No lines again.
  void Clear();
  // A line as the file holds it: characters Windows-1252 lacks transliterated, then CR LF.
  static std::string TextoDoArquivo(const std::string& prLinha);

private:
  std::FILE* FArquivo = nullptr;  // created at the first line
  arquivo::TContagemRegistros* FContagem = nullptr;
  std::string FTipo;
  int FQtd = 0;
  long long FBytes = 0;
};

// The keys already written in a file (compared byte by byte), kept packed: their bytes one after
// another in one text and an open table of their positions, so that a month of many documents
// costs little more than its keys' bytes.
class TChavesVistas {
public:
  // Adds prChave when it is not there; false when it was.
  bool Marca(std::string_view prChave);
  bool Contem(std::string_view prChave) const;
  int Count() const { return static_cast<int>(FChaves.size()); }

private:
  std::string FTexto;                                // the keys' bytes
  std::vector<std::pair<uint32_t, uint32_t>> FChaves;  // start and length of each key in FTexto
  std::vector<uint32_t> FTabela;                     // index + 1 of a key, 0 free (a power of two)
  std::string_view Chave(uint32_t prIndice) const {
    return std::string_view(FTexto).substr(FChaves[prIndice].first, FChaves[prIndice].second);
  }
  // The slot of prChave: the one holding it, or the free one where it would go.
  size_t Posicao(std::string_view prChave) const;
  void Cresce();
};

// Compares two lines by their characters 31 to 38 only (ordinal).
class TStringListSintegra : public TStringList {
public:
  int CompareStrings(std::string_view prS1, std::string_view prS2) const override;
};

// The register 88 lists, each sorted by the positions of its key (ordinal; a stable sort keeps equal
// keys in the order they were built).
class TStringList88C : public TStringList {
public:
  int CompareStrings(std::string_view prS1, std::string_view prS2) const override;
};
class TStringList88D : public TStringList {
public:
  int CompareStrings(std::string_view prS1, std::string_view prS2) const override;
};
class TStringList88E : public TStringList {
public:
  int CompareStrings(std::string_view prS1, std::string_view prS2) const override;
};
class TStringList88T : public TStringList {
public:
  int CompareStrings(std::string_view prS1, std::string_view prS2) const override;
};

class TRegistros : public TComponent {
  KVT_CLASS(TRegistros, TComponent)

public:
  // The options of the export screen (item indexes of the purpose, identification, movements and
  // contact combos; the range; the company edit, handed; the option not to export the product
  // lines; the inventory date), handed to the datasets it owns.
  TRegistros(TComponent* prOwner, int prFinalidade, int prIdentificacaoNat, int prExportar, int prContato,
             TDateTime prDataIni, TDateTime prDataFim, TEdit_Codigo_Search_KVT* prCodEmp, bool prNaoExporta,
             TDateTime prDataInv);
  ~TRegistros() override;

  void CriaStringLists();
  void DestroyStringLists();
  // Every list emptied: each file starts with none of the previous one's lines.
  void SetClearVariaveis();
  // The export manager that receives the messages (not owned).
  void SetDAOExportacaoMGR(TComponent* prValue) { FDAOExportacaoMGR = prValue; }
  // prMsg into the manager's message list, when the manager is the Sintegra export's.
  void AddInconsistencia(const std::string& prMsg);

  // Registers 10 and 11 of the current row of the company dataset.
  void getDadosContribuite();
  void GetREG10();
  void GetREG11();
  // Register 90 of the lines built (their counts), closing the file.
  void GetREG90();
  // True when register 90 was built since the lists were last emptied.
  bool GetArquivoMontado() const { return !FLinhas90.empty(); }
  // True when the file holds a line other than registers 10, 11 and 90.
  bool GetTemDados() const;
  // Every line of the file, in register order, closed by register 90, into prSaida.
  void EscreveArquivo(std::ostream& prSaida) const;

  // ---- the registers of the documents, readings, inventory and exports of the current company and
  // month (the datasets of TDaoSQL positioned here)
  // The documents of the movements the manager exports, each handed to the builders of its model.
  void GetRegistrosNota(TExportacaoSintegraMGR* prDAOExportacaoSintegra);
  // Register 50 of each row of the register-50 dataset of a movement (prMov "1" entries, "2"
  // exits), with its registers 54, 88D and 88T.
  void GetREG50(TDAOFactory* prDao, TDAOFactory* prDaoPro, TDAOFactory* prDao88, bool prGerarArquivoUF,
                const std::string& prMov);
  // The amounts of one register 50 line.
  struct TValores50 {
    Currency Total, Base, ICMS, Isentas, Outras, Aliq;
  };
  // The register 50 line of the current row of prDao with the amounts prValores.
  std::string Linha50(TDAOFactory* prDao, const TValores50& prValores);
  // The zero-rate line (prVlrReg54 above -1) or the adjusted line (prVlrReg54 -1) of the register
  // 50 line of the current row whose amounts are prReg50.
  void GeraRegistroAliq50(TDAOFactory* prDao, const TValores50& prReg50, Currency prVlrReg54,
                          Currency prDescontoReg50);
  void GetREG51(TDAOFactory* prDao);
  void GetREG53(TDAOFactory* prDao);
  // The register 54 lines of the document and CFOP of prDao (once per file and movement); true
  // when its product lines mix the rate 0 with other rates. prReg50: the amounts of the register 50
  // line being written (none from the walk of the items), for its zero-rate lines.
  bool GetREG54(TDAOFactory* prDao, TDAOFactory* prDaoPro, TDAOFactory* prDao88, const std::string& prMov,
                Currency& prDescontoReg50, const TValores50* prReg50);
  void GetReg54FinalItem(TDAOFactory* prDao, Currency prTotalDespAcessorio, const std::string& prNumNota,
                         const std::string& prNumItem);
  void GetREG60M();
  void GetREG60A();
  void GetREG60D() {}
  void GetREG60I() {}
  void GetREG60R() {}
  void GetREG61(TDAOFactory* prDao);
  void GetREG70(TDAOFactory* prDao);
  void GetREG71(TDAOFactory* prDao);
  void GetREG76(TDAOFactory* prDao);
  void GetREG77(TDAOFactory* prDao);
  void GetREG74();
  // Register 75 of the product of prDaoPro (once per code and file), then its 88E.
  void GetREG75(TDAOFactory* prDaoPro, TDAOFactory* prDao88, int prTamProd);
  // Register 85 of the current exit with its export data (once per exit), and its 86 lines.
  void GetREG85();
  void GetREG86();
  // Registers 85 and 86 of the company's export operations of the month.
  void GetREG85MovExp(int prCodEmp);
  void GetREG86MovExp(int prCodEmp, int prChave, int prChaveLan, const std::string& prNUMREGISTRO,
                      TDateTime prDATAREGISTRO, const std::string& prRELACIONAMENTO);
  void GetREG88C(TDAOFactory* prDao, TDAOFactory* prDaoPro, TDAOFactory* prDao88);
  void GetREG88D(TDAOFactory* prDao, TDAOFactory* prDao88);
  void GetREG88E(TDAOFactory* prDao, TDAOFactory* prDao88);
  void GetREG88T(TDAOFactory* prDao, TDAOFactory* prDao88);
  // 88SMS and 88SME of the current company and month without exits or entries.
  void GetREG88M();

  // An amount of prQtdPos positions (two implied decimals, digits only), zero when prCodSitNF is a
  // cancelled situation. A negative amount, or one wider than its field, gives zeros of the
  // field's width and a message naming the register prRegistro, the current document and the
  // field prCampo.
  std::string GetCampoVlrSintegra(Currency prVlr, int prQtdPos, int prCodSitNF, std::string_view prRegistro = {},
                                  std::string_view prCampo = {});
  // A quantity of prQtdPos positions with three implied decimals, the same way.
  std::string GetCampoQtdSintegra(Currency prQtd, int prQtdPos, std::string_view prRegistro = {},
                                  std::string_view prCampo = {});
  // The last prPosicoes characters of the number, zero-filled on the left.
  static std::string fRetornaNrDocumento(const std::string& prNrDoc, int prPosicoes);
  // The product's output code of the registry (its own code when it has none), its last
  // prTamanho characters when longer.
  std::string fGetCodigoProduto(int prCodProd, int prTamanho);
  // The situation letter of a document: 1 and 7 "E", 2 "S", 3 "X", 4 "2", 5 "4", other "N".
  static std::string getTipoLancamentoDocumento(int prCODSITNF);
  // True for a company of MG and the current row of an entries dataset with ST or ICMS retained.
  bool GetValidaMG(TDAOFactory* prDataSet);

  TDaoSQL* GetDaoSQL() const { return FDaoSQL; }

  // Appends a register 50 line; with prSoUmaVez only when no line equal to it in all its positions
  // was written in the file (answers whether it was appended).
  bool Grava50(const std::string& prLinha, bool prSoUmaVez);

  // The document being built (its number, for messages).
  void SetDocumentoAtual(const std::string& prDocumento) { FDocumentoAtual = prDocumento; }

  // The line of a register from its values, one per field of its layout (uLeiauteSintegra.h); an
  // amount or quantity written as zeros (negative, or wider than its field) is reported as
  // GetCampoVlrSintegra and GetCampoQtdSintegra report it.
  std::string Monta(const arquivo::fixo::TRegistro& prRegistro, std::initializer_list<arquivo::fixo::TValor> prValores);
  // The line appended to prLista (and counted under the list's type).
  void Adiciona(TLinhasArquivo* prLista, const arquivo::fixo::TRegistro& prRegistro,
                std::initializer_list<arquivo::fixo::TValor> prValores);
  // The line appended to one of the register 88 lists, counted under type 88.
  void Adiciona(TStringList* prLista, const arquivo::fixo::TRegistro& prRegistro,
                std::initializer_list<arquivo::fixo::TValor> prValores);

  TChavesVistas* F54Add = nullptr;
  TChavesVistas* F54AddChave = nullptr;
  TChavesVistas* F75Add = nullptr;
  // Keys already written in the file: exits given register 85, documents given 88D/88T, documents
  // given registers 71 and 77 ("71|key", "77|key").
  TChavesVistas* F85Add = nullptr;
  TChavesVistas* F88Add = nullptr;
  TChavesVistas* F77Add = nullptr;
  TLinhasArquivo* Flista1011 = nullptr;
  TLinhasArquivo* FLista75 = nullptr;
  TLinhasArquivo* Flista50 = nullptr;
  TLinhasArquivo* Flista51 = nullptr;
  TLinhasArquivo* Flista53 = nullptr;
  TLinhasArquivo* FLista54 = nullptr;
  TLinhasArquivo* FLista60 = nullptr;
  TLinhasArquivo* FLista61 = nullptr;
  TLinhasArquivo* FLista70 = nullptr;
  TLinhasArquivo* FLista71 = nullptr;
  TLinhasArquivo* FLista76 = nullptr;
  TLinhasArquivo* FLista77 = nullptr;
  TLinhasArquivo* FLista74 = nullptr;
  TLinhasArquivo* FLista85 = nullptr;
  TLinhasArquivo* FLista86 = nullptr;
  TStringListSintegra* Flista88M = nullptr;  // 88SMS/88SME of MG
  // 88C, 88D, 88E and 88T (their order is register 88's).
  TStringList88C* Flista88C = nullptr;
  TStringList88D* Flista88D = nullptr;
  TStringList88E* Flista88E = nullptr;
  TStringList88T* Flista88T = nullptr;

  int FEmpAtu = 0;
  int FDiaIni = 0;
  int FDiaFim = 0;
  int FRefAtu = 0;
  int FChave = 0;

private:
  TDaoSQL* FDaoSQL = nullptr;              // owned
  arquivo::TContagemRegistros FContagem;  // the lines of the file by type, as they are added
  TComponent* FDAOExportacaoMGR = nullptr;  // not owned
  std::string FDocumentoAtual;

  // The lines of registers 51, 53, 70 and 76, one per document and key of the register, with the
  // amounts of every item row of that key summed. The item rows of a document come together, so
  // that only the current document's lines are held: they go to their registers' lists, in the
  // order each was first written, when the next document comes or the documents end.
  struct TLinhaSomada {
    TLinhasArquivo* Lista = nullptr;
    bool Escrita = false;  // the line holds the sums (some items of a key give no line)
    std::string Linha;
    std::vector<Currency> Valores;
  };
  std::map<std::string, TLinhaSomada> FLinhasSomadas;
  std::vector<TLinhaSomada*> FOrdemSomadas;  // the written ones, in the order first written
  std::string FDocumentoSomado;              // the document of FLinhasSomadas (movement and key)
  // prValores added to the sums of prChave (a line of prLista) of the document of prDao.
  TLinhaSomada& SomaLinha(TLinhasArquivo* prLista, TDAOFactory* prDao, const std::string& prChave,
                          const std::vector<Currency>& prValores);
  // The line of the sums, of the register's values, written (the last one written is the
  // document's).
  void GravaLinhaSomada(TLinhaSomada& prSoma, const arquivo::fixo::TRegistro& prRegistro,
                        std::initializer_list<arquivo::fixo::TValor> prValores);

  // The current document's summed lines into their lists.
  void DescarregaLinhasSomadas();

  // The register 50 lines written, by the hash of their text: where each starts in Flista50 (a line
  // is compared with the ones of its hash as the file holds them).
  std::unordered_multimap<size_t, long long> F50Vistas;

  // Register 90: its lines.
  std::vector<std::string> FLinhas90;

  // The lists of the file's lines in the order of the file (10 and 11 first), and the register 88
  // lists in theirs.
  std::vector<TLinhasArquivo*> Listas() const;
  std::vector<TStringList*> Listas88() const;
};

}  // namespace escrita
