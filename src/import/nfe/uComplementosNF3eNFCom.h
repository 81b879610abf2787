#pragma once
// The SPED rows of the electricity notes (NF3e, model 66) and communication notes (NFCom, model 62)
// the NF-e import reads: per product line of an NF3e the document's C500 row (amounts of the lines
// added, the rates of the first line that has one) with a C590 analytic row per entry line and a
// C510 item row per exit line; per product line of an NFCom the document's D500 row with a D590
// analytic row per entry line and a D510 item row per exit line. The values come from the note's
// elements, the current row of the import's products dataset and the product line just written.
//
// Ownership: the writers, managers and the inconsistency list handed are borrowed; the class-table
// reader is the object's own.

#include <memory>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TClientDataSet;
class TDAOFactory;
class TImportacaoC500Ent;
class TImportacaoC500Padrao;
class TImportacaoC500Sai;
class TImportacaoC195Padrao;
class TImportacaoC197Padrao;
class TImportacaoMovProPadrao;
class TOKA_EMP_TC195PADRAOMGR;
class TImportacaoD500Ent;
class TImportacaoD500Padrao;
class TImportacaoD500Sai;
class TImportacaoMovItemEntC590;
class TImportacaoMovItemEntD590;
class TInconsistencias_KVT;
class TRegistroLeitura;
class TXMLX_Node;

class TComplementosNF3eNFCom : public TObject {
public:
  explicit TComplementosNF3eNFCom(TComponent* prOwner = nullptr);
  ~TComplementosNF3eNFCom() override;
  TComplementosNF3eNFCom(const TComplementosNF3eNFCom&) = delete;
  TComplementosNF3eNFCom& operator=(const TComplementosNF3eNFCom&) = delete;

  // ---- The run's writers and settings ------------------------------------------------------------
  void SetC500(TImportacaoC500Ent* prEnt, TImportacaoC500Sai* prSai) {
    FC500Ent = prEnt;
    FC500Sai = prSai;
  }
  void SetC590(TImportacaoMovItemEntC590* p) { FC590 = p; }
  void SetD500(TImportacaoD500Ent* prEnt, TImportacaoD500Sai* prSai) {
    FD500Ent = prEnt;
    FD500Sai = prSai;
  }
  void SetD590(TImportacaoMovItemEntD590* p) { FD590 = p; }
  void SetInconsistencias(TInconsistencias_KVT* p) { FInconsistencias = p; }
  // The import session stamped on the C510/D510 rows.
  void SetSessao(int p) { FSessao = p; }
  // The company's state adds the FCP to the ICMS (its BDFCPOP).
  void SetFCPNaICMS(bool p) { FFCPNaICMS = p; }
  // The nature typed on the import screen (its digits as a number; 0: none).
  void SetNaturezaTela(int p) { FNaturezaTela = p; }

  // ---- One document ----------------------------------------------------------------------------
  // Before the first line of a note: its root (infNF3e or infNFCom), company, the header's key, the
  // header writers' model ("66", "62"); the rate flags start again.
  void IniciaDocumento(const TXMLX_Node* prRaiz, int prCodEmp, int prChave, const std::string& prModelo);

  // Per product line: prProduto on the line's row of the products dataset, prLinha the product-line
  // manager on the line just written.
  void SetDadosC500(const TClientDataSet& prProduto, TDAOFactory& prLinha, bool prEntrada);
  void SetDadosC510(const TClientDataSet& prProduto, TDAOFactory& prLinha, TDAOFactory* prC510);
  void SetDadosD600(const TClientDataSet& prProduto, TDAOFactory& prLinha, bool prEntrada);
  // Nothing for an incoming note (prNotaEntrada).
  void SetDadosD510(const TClientDataSet& prProduto, TDAOFactory& prLinha, TDAOFactory* prD510, bool prNotaEntrada);

  // After the lines of a note whose entry or exit model is 6, 28, 29 or 66 (ModeloComC595), in place
  // of the goods observations: the C195 writer on the side's C595 manager, product lines and line
  // writer, the C197 writer on the side's item manager; the plans' observation with one adjustment per
  // line, then the note's repeated C595 observations merged.
  static bool ModeloComC595(const std::string& prModeloEntrada, const std::string& prModeloSaida);
  static void SetDadosC595(TImportacaoC195Padrao& prC195, TImportacaoC197Padrao& prC197,
                           TOKA_EMP_TC195PADRAOMGR* prC595, TDAOFactory* prMovPro,
                           TImportacaoMovProPadrao* prImportacaoMovPro, TDAOFactory* prItem, bool prEntrada);

  // ---- Rules the importer applies itself ----------------------------------------------------------
  // Whether the note may be imported from the screen: on the NF3e import screen only model 66; a
  // note of another model there is reported ("Arquivo<name> não corresponde a uma nota NF3-e!").
  static bool GetModeloNF3e(bool prTelaNF3e, const std::string& prMod, const std::string& prArquivo,
                            TInconsistencias_KVT* prInconsistencias);
  // The unit of a product of a model-66 note: "1" is "kW", "2" is "kWh"; any other stays.
  static std::string UnidadeNF3e(const std::string& prModelo, const std::string& prUnidade);
  // The classification's group: its number without the last four digits (0600101 gives 60).
  static int GrupoClasse(const std::string& prClasse);
  // The classification of a products row as its seven digits ("" when it has none).
  static std::string ClasseDoProduto(const TClientDataSet& prProduto);

private:
  // The first positive rate of the document, once; 0 for every other line.
  Currency TaxaDocumento(Currency prTaxa, bool& prAchou);
  // The class table's code of the classification, 0 when it has none.
  int CodigoClasse(const std::string& prClasse, TDAOFactory& prServido);
  void PreencheValoresPorcClass(TImportacaoC500Padrao& prC500, const TClientDataSet& prProduto, bool prEntrada);
  void SubstitutoC500(TImportacaoC500Padrao& prC500);
  void SubstitutoD500(TImportacaoD500Padrao& prD500);
  void AnaliticoC590(const TClientDataSet& prProduto);
  void AnaliticoD590(const TClientDataSet& prProduto);
  int NaturezaDaLinha(const TClientDataSet& prProduto) const;
  void ItemClasse(const TClientDataSet& prProduto, TDAOFactory& prLinha, TDAOFactory& prItem,
                  const std::string& prMensagem);

  TImportacaoC500Ent* FC500Ent = nullptr;
  TImportacaoC500Sai* FC500Sai = nullptr;
  TImportacaoMovItemEntC590* FC590 = nullptr;
  TImportacaoD500Ent* FD500Ent = nullptr;
  TImportacaoD500Sai* FD500Sai = nullptr;
  TImportacaoMovItemEntD590* FD590 = nullptr;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  std::unique_ptr<TRegistroLeitura> FClasses, FCSTPIS, FCSTCof;
  int FSessao = 0, FNaturezaTela = 0, FCodEmp = 0, FChave = 0;
  bool FFCPNaICMS = false;
  const TXMLX_Node* FRaiz = nullptr;
  std::string FModelo;
  bool FAchouPIS = false, FAchouCOFINS = false;
};

}  // namespace escrita
