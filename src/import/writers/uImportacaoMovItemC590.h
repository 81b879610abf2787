#pragma once
// Writers of the analytic totals of energy and communication documents under each item line of an
// entry: C590 of incoming entries (OKA_EMP_TC590TOTENT: one row per item line, ICMS CST and rate,
// amounts added), C590 of outgoing entries (OKA_EMP_TC590TOTSAI: always a new row) and D590 of
// incoming entries (OKA_EMP_TD590TOTENT: one row per item line, CST and rate). Per record
// InicializaVariaveis, company, key, the item order or the item's nature, the values, SetRegistro;
// the item line is the given order, else the entry's item line of that nature in the item writer's
// manager; a record whose item line cannot be found is dropped. A rate is never summed. The
// managers and the item writer handed are borrowed; the CST registry is read once per writer.

#include <memory>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TDAOFactory;
class TImportacaoItemLancamentoPadrao;
class TRegistroLeitura;

// What the three writers share: the values, the item line, the CST, the running order.
class TImportacaoMovItemTotaisPadrao : public TObject {
public:
  explicit TImportacaoMovItemTotaisPadrao(TComponent* prOwner = nullptr);
  ~TImportacaoMovItemTotaisPadrao() override;
  TImportacaoMovItemTotaisPadrao(const TImportacaoMovItemTotaisPadrao&) = delete;
  TImportacaoMovItemTotaisPadrao& operator=(const TImportacaoMovItemTotaisPadrao&) = delete;

  virtual void InicializaVariaveis();
  // The item order when above 0; else the order of the entry's item line of the nature; else 0.
  int GetOrdemItem();
  int OrdemTot() const { return FOrdemTot; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetOrdemLay(int v) { FOrdemLay = v; }
  void SetCodNatLay(int v) { FCodNatLay = v; }
  void SetCodCSTICMSLay(const std::string& v) { FCSTLay = v; }
  void SetAliqICMSLay(Currency v) { FAliqLay = v; }
  void SetVlrOperacaoLay(Currency v) { FVlrOperacaoLay = v; }
  void SetBcICMSLay(Currency v) { FBcICMSLay = v; }
  void SetVlrICMSLay(Currency v) { FVlrICMSLay = v; }
  void SetVlrNTribICMSLay(Currency v) { FVlrNTribLay = v; }

protected:
  // The row of the item line: found by prExiste (edited) or a new one with the next running order;
  // key, CST. Returns false when nothing is to be written.
  bool PosicionaLinha(TDAOFactory& d, bool prExiste);
  void Lembra();
  // The registry code of the trimmed CST text, or 0.
  int CodigoCST(TDAOFactory& d);

  TImportacaoItemLancamentoPadrao* FItens = nullptr;
  std::unique_ptr<TRegistroLeitura> FCSTs;
  int FCodEmpLay = -1, FChaveLay = -1, FOrdemLay = -1, FCodNatLay = -1;
  std::string FCSTLay;
  Currency FAliqLay, FVlrOperacaoLay, FBcICMSLay, FVlrICMSLay, FVlrNTribLay;
  int FOrdem = 0, FOrdemTot = 0, FEmpAnterior = -1, FChaveAnterior = -1, FItemAnterior = -1, FNatAnterior = -1;
  int FItemAtual = 0;
};

class TImportacaoMovItemEntC590 : public TImportacaoMovItemTotaisPadrao {
public:
  using TImportacaoMovItemTotaisPadrao::TImportacaoMovItemTotaisPadrao;
  void SetDAOC590(TDAOFactory* prDAO) { FDAOC590 = prDAO; }
  void SetImportacaoMovItemEnt(TImportacaoItemLancamentoPadrao* prItens) { FItens = prItens; }
  void InicializaVariaveis() override;
  void SetBcICMS_STLay(Currency v) { FBcICMSSTLay = v; }
  void SetVlrICMS_STLay(Currency v) { FVlrICMSSTLay = v; }
  // With the flag, the operation value, ICMS base and ICMS are added whatever their sign.
  void SetSomaVlrContabNegativo(bool v) { FSomaNegativo = v; }
  bool GravaRegistro() const;
  void SetRegistro();

private:
  TDAOFactory* FDAOC590 = nullptr;
  Currency FBcICMSSTLay, FVlrICMSSTLay;
  bool FSomaNegativo = false;
};

class TImportacaoMovItemSaiC590 : public TImportacaoMovItemTotaisPadrao {
public:
  using TImportacaoMovItemTotaisPadrao::TImportacaoMovItemTotaisPadrao;
  void SetDAOC590(TDAOFactory* prDAO) { FDAOC590 = prDAO; }
  void SetImportacaoMovItemSai(TImportacaoItemLancamentoPadrao* prItens) { FItens = prItens; }
  void InicializaVariaveis() override;
  void SetBcICMS_STLay(Currency v) { FBcICMSSTLay = v; }
  void SetVlrICMS_STLay(Currency v) { FVlrICMSSTLay = v; }
  bool GravaRegistro() const;
  void SetRegistro();

private:
  TDAOFactory* FDAOC590 = nullptr;
  Currency FBcICMSSTLay, FVlrICMSSTLay;
};

class TImportacaoMovItemEntD590 : public TImportacaoMovItemTotaisPadrao {
public:
  using TImportacaoMovItemTotaisPadrao::TImportacaoMovItemTotaisPadrao;
  void SetDAOD590(TDAOFactory* prDAO) { FDAOD590 = prDAO; }
  void SetImportacaoMovItemEnt(TImportacaoItemLancamentoPadrao* prItens) { FItens = prItens; }
  // Unattended runs: a record whose row exists already is dropped.
  void SetIgnoraRepetidos(bool v) { FIgnoraRepetidos = v; }
  void InicializaVariaveis() override;
  void SetBcICMS_UFLay(Currency v) { FBcICMSUFLay = v; }
  void SetVlrICMS_UFLay(Currency v) { FVlrICMSUFLay = v; }
  bool GravaRegistro() const;
  // prSomaAliq true: the rate given replaces the row's; false: a row with a rate above 0 keeps it.
  void SetRegistro(bool prSomaAliq);
  int OrdemD590() const { return FOrdemTot; }

private:
  TDAOFactory* FDAOD590 = nullptr;
  Currency FBcICMSUFLay, FVlrICMSUFLay;
  bool FIgnoraRepetidos = false;
};

}  // namespace escrita
