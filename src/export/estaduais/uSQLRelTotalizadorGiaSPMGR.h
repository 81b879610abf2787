#pragma once
// The GIA-SP totalizer: straight from the fiscal entries, the totals the GIA-SP reports per CFOP and
// state (register 14) and per CFOP (register 10), for the conference report, and the interstate
// exits whose place resolves to São Paulo, which register 14 cannot take (the generation warns about
// them).

#include <vector>

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TSQLRelTotalizadorGiaSPMGR : public TSQLMGR {
  KVT_CLASS(TSQLRelTotalizadorGiaSPMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  // ("dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "")
  static TSQLRelTotalizadorGiaSPMGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;

  // The companies and the references (YYYYMM) of the totals.
  void SetEmpresas(const std::vector<int>& prEmpresas) { FEmpresas = prEmpresas; }
  void SetRefIni(int prReferencia) { FRefIni = prReferencia; }
  void SetRefFim(int prReferencia) { FRefFim = prReferencia; }
  // 0 both sides, 1 incoming only, 2 outgoing only.
  void SetLancamentos(int prItem) { FLancamentos = prItem; }
  // Only the totals (the document detail is empty).
  void SetSomenteTotal(bool prValor) { FSomenteTotal = prValor; }
  // The notes without C197 of the substituted ICMS-ST are wanted.
  void SetICMSSTSubstituidos(bool prValor) { FICMSSTSubstituidos = prValor; }

  // Opens on this object the interstate exits to SP: 'Saída' as BDMOV, company, reference and nature
  // (BDCODNAT), one row each, by company, reference and nature; the place of an exit as in the totals
  // below. Exits of situation 2 to 5 and cancelled ones are left out.
  void SetSelectLancamentosCalculoGiaSP();
  // Opens on this object the totals per side (BDMOV 'ENT'/'SAI'), company, reference, state
  // (BDSIGLAUF), its origin (BDORIGEM) and CFOP (BDPREFIXONAT): BDVLRCONTAB and BDBASEICMS of
  // participants with a state registration, BDVLRCONTAB2 and BDBASEICMS2 of those registered 'ISENTO'
  // (or without one), BDVLRCONTAB_R10 and BDBASEICMS_R10 of all, BDVLRICMS, BDISENTASICMS,
  // BDOUTRASICMS, BDVLRST, BDOUTROSIMPOSTOS. The state of an entry is its participant's when not SP
  // ('Participante'), else that of the delivery participant of its transport complement ('GRF Part.
  // entrega'), of its D100's destination ('D100 Cid. destino') or origin ('D100 Cid. origem'), each
  // when known and not SP, else the participant's. That of an exit is its own city's (else its
  // participant's) when not SP ('Lançamento'), else its D100's destination when of another state
  // ('D100 cid. destino'), else the D100's origin ('D100 cid. origem' when not SP).
  void SetSelectTotaisUF_CFOP();
  // Opens on this object the totals per company, reference and CFOP of both sides together:
  // BDVLRCONTAB_R10, BDBASEICMS_R10, BDVLRICMS, BDISENTASICMS, BDOUTRASICMS, BDVLRST, BDOUTROSIMPOSTOS.
  void SetSQLTotal_CFOP();
  // Opens on this object, with the substituted-ICMS-ST option, the incoming notes whose items carry
  // tax withheld as substituted and that have no C197 record of the codes SP90090104 or SP90090278:
  // per document (side, company, key, number, reference, state, CFOP, origin; BDORDENACAO 0 for SP
  // with a CFOP beginning with 2 or 6) the sums of the totals above; no row without the option.
  void SetLancamentosSemC197();
  // Opens on this object the same per document over both sides (BDORDENACAO 0 for SP with a CFOP
  // beginning with 6); no row with only the totals asked.
  void SetSelectLancamentos();

private:
  // The inner query of one side: one row per item with the columns above.
  std::string Itens(bool prEntrada) const;

  std::vector<int> FEmpresas;
  int FRefIni = 0;
  int FRefFim = 0;
  int FLancamentos = 0;
  bool FSomenteTotal = false;
  bool FICMSSTSubstituidos = false;
};

}  // namespace escrita
