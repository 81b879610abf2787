#pragma once
// Transfer of entries between companies: the chosen entries (or part of a service entry's value)
// are copied by the database into an origin and a destination import session, checked, given
// keys of the destination company, moved and posted, the last two steps in one transaction of the
// application server.

#include <string>

#include "core/uYKTypes.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

class TStrings;
class TSQLMGR;


// One chosen entry or item: Tipo 0 the whole item ("Total"), 1 a partial value ("Parcial") given in
// VlrContab.
class TDadosLancamentoTransferencia : public TObject {
public:
  TDadosLancamentoTransferencia(int prCodEmp, int prChave, int prOrdem, int prTipo, Currency prVlrContab)
      : FVlrContab(prVlrContab), FTipo(prTipo), FOrdem(prOrdem), FChave(prChave), FCodEmp(prCodEmp) {}

  Currency VlrContab() const { return FVlrContab; }
  void SetVlrContab(Currency v) { FVlrContab = v; }
  int Tipo() const { return FTipo; }
  void SetTipo(int v) { FTipo = v; }
  int Ordem() const { return FOrdem; }
  void SetOrdem(int v) { FOrdem = v; }
  int Chave() const { return FChave; }
  void SetChave(int v) { FChave = v; }
  int CodEmp() const { return FCodEmp; }
  void SetCodEmp(int v) { FCodEmp = v; }

private:
  Currency FVlrContab;
  int FTipo;
  int FOrdem;
  int FChave;
  int FCodEmp;
};

class TTransferenciaLancamentos : public TComponent {
  KVT_CLASS(TTransferenciaLancamentos, TComponent)

public:
  explicit TTransferenciaLancamentos(TComponent* AOwner);
  ~TTransferenciaLancamentos() override;

  void SetCodEmp(int v) { FCodEmp = v; }
  void SetCodEmpDestino(int v) { FCodEmpDestino = v; }
  void SetDtInicial(TDateTime v) { FDtInicial = v; }
  void SetDtFinal(TDateTime v) { FDtFinal = v; }
  void SetTipoLan(TTipoTransLanc v) { FTipoLan = v; }
  void SetTipoLanSer(TTipoLancExp v) { FTipoLanSer = v; }
  int SessaoDestino() const { return FSessaoDestino; }
  int SessaoOrigem() const { return FSessaoOrigem; }

  // Runs the whole transfer of the entries of prLista (its objects are TDadosLancamentoTransferencia;
  // its strings are not read). Any failure is raised to the caller.
  void Transferir(const TStrings& prLista);

  // The steps of Transferir, in its order, for the callers that run them one by one.
  // Fills TMP_OKA_EMP_TTRANSF_NF with the list, completed with the items of the kind's own item
  // table: every item of an entry with a partial row gets a partial row of that value (unless it is
  // listed whole), every other item of a listed entry a whole row of its accounting value.
  void PreencheLista(const TStrings& prLista);
  // Gives every copied header of the destination session its own key of a block reserved for the
  // destination company (and, for services, reserves the payroll-link keys in
  // TMP_TCHAVE_TRANSFERENCIA). Nothing happens when the destination session has no header.
  void ReservaChavesDestino();
  // Moves and posts on the application server in one transaction; records the posting keys used.
  void TransfereNoServidor();

  // The kind text ("ENT", "SAI", "SER"), the header and item tables of the kind.
  std::string TipoTexto() const;
  std::string TabelaCabecalho() const;
  std::string TabelaItens() const;
  int Referencia() const;

private:
  TTipoTransLanc FTipoLan = ttEntrada;
  TDateTime FDtFinal{};
  TDateTime FDtInicial{};
  int FCodEmp = 0;
  int FCodEmpDestino = 0;
  int FSessaoOrigem = 0;
  int FSessaoDestino = 0;
  TSQLMGR* FTransferenciaMGR = nullptr;
  int FID_Terminal = 0;
  TTipoLancExp FTipoLanSer = txAmbos;
};

}  // namespace escrita
