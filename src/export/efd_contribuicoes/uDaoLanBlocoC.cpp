// The goods-document datasets of block C.

#include "export/efd_contribuicoes/uDaoLanBlocoC.h"

#include <algorithm>
#include <tuple>

#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uDaoLanBlocoC_ {

// The C110 child and the incoming and outgoing datasets all get their link here, differing only in
// table and dataset name.
TLigacaoTabela Ligacao(const std::string& prTabela, const std::string& prDataSet) {
  TLigacaoTabela w = LigacaoTabela(prTabela, false, false, false, "", prDataSet);
  w.DataModule = "dmYKEmpresaConsulta";
  return w;
}

}  // namespace uDaoLanBlocoC_

bool TDaoLanBlocoC::Inicializa() {
  TDaoLanBlocoPadrao::Inicializa();
  FDaoC110 = nullptr;
  FDAOProcessoRef = nullptr;
  // The register and the names stay empty until an override of SetDaoLancamentoC110 fills them.
  FRegistroRef.clear();
  FTabelaMov.clear();
  FTabelaC110.clear();
  FCampoData.clear();
  return true;
}

// Works on FTabelaMov, FTabelaC110 and FCampoData, which the override in the derived class must
// set before calling it; left empty, they would put empty identifiers in the query.
void TDaoLanBlocoC::SetDaoLancamentoC110(TDateTime prDataFim, TDateTime prDataIni) {
  if (!FDaoC110)
    FDaoC110 = CriaMgrTabela<TDaoC110>(this, uDaoLanBlocoC_::Ligacao(FTabelaC110, "TB" + FTabelaC110));
  // The inner select narrows the documents by date and filter before their texts are joined. The
  // registry is a left join, so a text without a registration still comes, with null code and
  // description.
  TTextoSQL w("select p.bdcodemp, p.bdchave, c110.bdORDEMIC, INFCOM.bdcodinfcom, INFCOM.bddescinfcom "
              "from (select p.bdcodemp, p.bdchave from ");
  w.Identificador(FTabelaMov) << " p where (p.";
  w.Identificador(FCampoData) << " between ";
  w.Data(prDataIni) << " AND ";
  w.Data(prDataFim) << ") ";
  if (!FWhereEmp.Vazio()) {
    w << " and ";
    FWhereEmp.Escreve(w, "p");
  }
  w << " ) p join ";
  w.Identificador(FTabelaC110) << " c110 on (p.bdcodemp = c110.bdcodemp and p.bdchave = c110.bdchave) ";
  TDaoAgregado::GetSQLIntSped(w, "c110");
  w << "left outer join OKA_BASE_TCADINFCOM INFCOM on (c110.bdordeminfcom = INFCOM.bdordeminfcom) "
       "order by 1, 2, 3";
  FSQL = w.Texto();
  // The filter is part of the query text, so a changed filter also changes the text and reaches
  // the child through SetWhereEmp before the query is set.
  if (Trim(FDaoC110->GetCommandText()) != Trim(FSQL)) {
    FDaoC110->SetWhereEmp(FWhereEmp);
    FDaoC110->CommandText(FSQL);
  }
}

// Call it after SetDaoLancamentoC110, which sets FRegistroRef; before that the procedure is asked
// for "ALL" instead of the dataset's own register.
void TDaoLanBlocoC::SetDaoLancamentoProcessoRef(TDateTime prDataFim, TDateTime prDataIni) {
  if (!FDAOProcessoRef) FDAOProcessoRef = TSQLMGR::CreateMgr(this);
  TTextoSQL w("select r.BDCODEMP, r.BDCHAVE, r.BDREF, r.BDNUMPROC, r.BDORDEMINDORIG from SP_RET_REF_1010_1020_EXPORT(");
  w.Data(prDataIni) << ", ";
  w.Data(prDataFim) << ", ";
  w.Literal(FRegistroRef.empty() ? std::string("ALL") : FRegistroRef);
  w << ") r";
  if (!FWhereEmp.Vazio()) {
    w << " where ";
    FWhereEmp.Escreve(w, "r");
  }
  // ProcessosDocumento depends on this order: the rows of a document must be adjacent and its
  // numbers ascending.
  w << " order by r.BDCODEMP, r.BDCHAVE, r.BDNUMPROC, r.BDORDEMINDORIG";
  const std::string wSQL = w.Texto();
  if (Trim(FDAOProcessoRef->GetCommandText()) != Trim(wSQL)) FDAOProcessoRef->CommandText(wSQL);
}

// Finds the document's first row and reads on until company or key changes, moving the cursor of
// the shared dataset. The result is empty when the dataset was not opened or the document cites
// nothing.
std::vector<std::pair<std::string, std::string>> TDaoLanBlocoC::ProcessosDocumento(int prCodEmp, int prChave) {
  std::vector<std::pair<std::string, std::string>> w;
  TDAOFactory* p = FDAOProcessoRef;
  if (!p || !p->SearchKey("BDCODEMP;BDCHAVE", {Variant(prCodEmp), Variant(prChave)})) return w;
  for (; !p->Eof() && p->FN("BDCODEMP").AsInteger() == prCodEmp && p->FN("BDCHAVE").AsInteger() == prChave; p->Next()) {
    std::pair<std::string, std::string> wProc{Trim(p->FN("BDNUMPROC").AsString()), Trim(p->FN("BDORDEMINDORIG").AsString())};
    // Rows that differ only in BDREF or in outer blanks give the same pair and are kept once; the
    // same number under two origin indicators stays as two pairs.
    if (std::find(w.begin(), w.end(), wProc) == w.end()) w.push_back(std::move(wProc));
  }
  return w;
}

TDAOFactory* TDaoLanBlocoC::CriaDaoLinhas(bool prSoAvanco) {
  if (!FDaoLinhas) FDaoLinhas = TSQLMGR::CreateMgr(this);
  // Set on every call, since the dataset is reused and may have been left in the other mode.
  FDaoLinhas->SetLeituraSoAvanco(prSoAvanco);
  return FDaoLinhas;
}

// A merge of two ordered walks: lines below the asked document are skipped, comparing matrix, then
// company, then key. Both sides must ascend in that order. With the cursor on key 55, asking for
// 57 skips to 57, or stops on 58 and returns false; the line of 58 is then still there when 58 is
// asked for. A document already passed returns false.
bool TDaoLanBlocoC::LinhasDocumento(int prMatriz, int prCodEmp, int prChave) {
  TDAOFactory* l = FDaoLinhas;
  if (!l) return false;
  const std::tuple<int, int, int> wDoc{prMatriz, prCodEmp, prChave};
  auto Chave = [l] {
    return std::tuple<int, int, int>{l->FN("BDCODMATRIZ").AsInteger(), l->FN("BDCODEMP").AsInteger(),
                                     l->FN("BDCHAVE").AsInteger()};
  };
  while (!l->Eof() && Chave() < wDoc) l->Next();
  return !l->Eof() && Chave() == wDoc;
}

// The cached accounts depend on the plan and the month, so the maps are emptied whenever these are
// set. References returned earlier by ProdutoLinha and ContaLinha are no longer valid after this
// call.
void TDaoLanBlocoC::IniciaCadastros(int prPlaPadraoRef, TDateTime prDataIni) {
  FProdutos.clear();
  FContas.clear();
  FPlaPadraoRef = prPlaPadraoRef;
  FDataIniCadastros = prDataIni;
}

const TDaoLanBlocoC::TProdutoLinha& TDaoLanBlocoC::ProdutoLinha(int prCodEmp, int prCodProd) {
  // The empty entry is inserted before the query, so a product without registration is remembered
  // as empty and not looked up again. Later insertions in a std::map do not move entries, so the
  // returned reference outlives further lookups.
  auto [wIt, wNovo] = FProdutos.try_emplace({prCodEmp, prCodProd});
  if (!wNovo) return wIt->second;
  if (!FDaoCadastros) FDaoCadastros = TSQLMGR::CreateMgr(this);
  TTextoSQL w("select nullif(trim(V.BDCODSAIDA), '') BDCODSAIDA, trim(U.BDAPEUNIMED) BDAPEUNIMED, U.BDDESCUNIMED"
              " from TCADPRO_VINC V left join TUNIDADEMEDIDA U on (U.BDCODUNIMED = V.BDCODUNIMED) where V.BDCODEMP = ");
  // The product code is compared as text here, so the number is cast to match.
  w << prCodEmp << " and V.BDCODPROD = cast(" << prCodProd << " as varchar(60))";
  FDaoCadastros->CommandText(w.Texto());
  FDaoCadastros->First();
  if (!FDaoCadastros->Eof())
    wIt->second = {FDaoCadastros->FN("BDCODSAIDA").AsString(), FDaoCadastros->FN("BDAPEUNIMED").AsString(),
                   FDaoCadastros->FN("BDDESCUNIMED").AsString()};
  // ContaLinha uses this same dataset for its own query.
  FDaoCadastros->Close();
  return wIt->second;
}

const TDaoLanBlocoC::TContaLinha& TDaoLanBlocoC::ContaLinha(int prPlaPadrao, int prConta) {
  auto [wIt, wNovo] = FContas.try_emplace({prPlaPadrao, prConta});
  if (!wNovo) return wIt->second;
  if (!FDaoCadastros) FDaoCadastros = TSQLMGR::CreateMgr(this);
  // The ECF link of the latest year not after the month, as the block's documents take it.
  TTextoSQL w("select (select CT.BDCTALON from PLANOS_TPLA CT where CT.BDCODPLAPADRAO = ");
  // RDB$DATABASE has exactly one row, so the left join returns a row even for an account without a
  // link, and its BDCTALON is still read.
  w << prPlaPadrao << " and CT.BDCODTPLA = " << prConta
    << ") BDCTALON, ECF.BDANO, ECF.BDCODTPLAREF, ECF.BDCODPLAPADRAOREF from RDB$DATABASE"
       " left join PLANOS_TPLA_ECF ECF on (ECF.BDCODPLAPADRAO = "
    << prPlaPadrao << " and ECF.BDCODTPLA = " << prConta
    << " and ECF.BDCODTPLAREF is not null and ECF.BDCODPLAPADRAOREF = " << FPlaPadraoRef
    << " and ECF.BDANO = (select max(E2.BDANO) from PLANOS_TPLA_ECF E2 where E2.BDCODPLAPADRAO = ECF.BDCODPLAPADRAO"
       " and E2.BDCODTPLA = ECF.BDCODTPLA and E2.BDCODPLAPADRAOREF = ECF.BDCODPLAPADRAOREF"
       " and E2.BDCODTPLAREF is not null and E2.BDANO * 100 + 1 <= extract(year from cast(";
  // The start date becomes year * 100 + month: 15 March 2021 gives 202103, so a link of 2021
  // (202101) is in force and one of 2022 (202201) is not.
  w.Data(FDataIniCadastros) << " as date)) * 100 + extract(month from cast(";
  w.Data(FDataIniCadastros) << " as date))))";
  FDaoCadastros->CommandText(w.Texto());
  FDaoCadastros->First();
  if (!FDaoCadastros->Eof())
    wIt->second = {FDaoCadastros->FN("BDCTALON").AsString(), FDaoCadastros->FN("BDANO").AsString(),
                   FDaoCadastros->FN("BDCODTPLAREF").AsString(), FDaoCadastros->FN("BDCODPLAPADRAOREF").AsString()};
  FDaoCadastros->Close();
  return wIt->second;
}

TDaoLanEntrada* TDaoLanEntrada::CreateMgr(TComponent* prOwner) {
  TDaoLanEntrada* w =
      CriaMgrTabela<TDaoLanEntrada>(prOwner, uDaoLanBlocoC_::Ligacao("OKA_EMP_TMOVENT", "tbMovimentoEntrada"));
  w->SetControlMemory(true);
  return w;
}

// The names must be set before the base method builds its query. FRegistroRef is not used there
// but stays for a later SetDaoLancamentoProcessoRef.
void TDaoLanEntrada::SetDaoLancamentoC110(TDateTime prDataFim, TDateTime prDataIni) {
  FTabelaC110 = "OKA_EMP_TMOVENTINFCOM";
  FTabelaMov = "OKA_EMP_TMOVENT";
  FCampoData = "BDDATAENTRADAENT";
  FRegistroRef = "C509";
  TDaoLanBlocoC::SetDaoLancamentoC110(prDataFim, prDataIni);
}

TDaoLanSaida* TDaoLanSaida::CreateMgr(TComponent* prOwner) {
  TDaoLanSaida* w =
      CriaMgrTabela<TDaoLanSaida>(prOwner, uDaoLanBlocoC_::Ligacao("OKA_EMP_TMOVSAI", "tbMovimentoSaida"));
  w->SetControlMemory(true);
  return w;
}

// The exits are dated by issue, where the entries use the entry date.
void TDaoLanSaida::SetDaoLancamentoC110(TDateTime prDataFim, TDateTime prDataIni) {
  FTabelaC110 = "OKA_EMP_TMOVSAIINFCOM";
  FTabelaMov = "OKA_EMP_TMOVSAI";
  FCampoData = "BDDATAEMISSAO";
  FRegistroRef = "C609";
  TDaoLanBlocoC::SetDaoLancamentoC110(prDataFim, prDataIni);
}

void TDaoLanSaida::SetDadosBlocoM(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, bool prSoComValores) {
  if (!FDaoBlocoM) {
    FDaoBlocoM = TSQLMGR::CreateMgr(this);
    // Set once at creation, ahead of the first query.
    FDaoBlocoM->SetLeituraSoAvanco(true);
  }
  // The inner select picks the documents and the outer one joins their product lines. The company
  // comes from prCodEmp; the dataset's own filter, FWhereEmp, plays no part.
  TTextoSQL w(
      "select coalesce(cst.BDCSTPIS, lpad(PRO.BDCODCSTPIS, 2, '0')) BDCSTPIS, NATREC.BDNATREC, PRO.BDALIQPIS,"
      " PRO.BDVLRITEM, coalesce(csc.BDCSTCOF, lpad(PRO.BDCODCSTCOF, 2, '0')) BDCSTCOF, PRO.BDALIQCOFINS"
      " from (select M.BDCODEMP, M.BDCHAVE from OKA_EMP_TMOVSAI M"
      " where M.BDCODEMP = ");
  // A null BDCODSITNF counts as 0, so the document is kept; without the coalesce the "not in"
  // would be null and drop it.
  w << prCodEmp
    << " and M.BDMODELO in (1, 4, 55, 65, 100) and coalesce(M.BDCODSITNF, 0) not in (2, 3, 4, 5)"
       " and M.BDDATAEMISSAO between ";
  w.Data(prDataIni) << " and ";
  // A document with an item whose nature is not marked out of this file, as block C takes its
  // lines: an item without a nature, or whose nature the registry does not hold, is not marked.
  w.Data(prDataFim)
      << " and exists (select * from OKA_EMP_TMOVSAIITENS SI left join OKA_BASE_TNATOP NAT on (NAT.BDCODNAT ="
         " SI.BDCODNAT) where SI.BDCODEMP = M.BDCODEMP and SI.BDCHAVE = M.BDCHAVE and (NAT.BDNAOEXPEFDCONT is null"
         " or trim(upper(NAT.BDNAOEXPEFDCONT)) = 'FALSE'))";
  // Each amount is rounded to cents before the sum, so a document with only 0.004 of PIS and 0.004
  // of COFINS adds up to 0 and is left out. A document without product lines has a null sum and is
  // left out too.
  if (prSoComValores)
    w << " and (select sum(cast(X.BDVLRPIS as numeric(15, 2)) + cast(X.BDVLRCOFINS as numeric(15, 2)))"
         " from OKA_EMP_TMOVPROSAI X where X.BDCODEMP = M.BDCODEMP and X.BDCHAVE = M.BDCHAVE) > 0";
  // The exists test above keeps each document to one row here, so this join gives each product
  // line once however many items the document has.
  w << ") SAI"
       " join OKA_EMP_TMOVPROSAI PRO on (PRO.BDCODEMP = SAI.BDCODEMP and PRO.BDCHAVE = SAI.BDCHAVE)"
       // A line without a nature of revenue of its own takes its product's (as the assessment does).
       " left join TCADPRO_VINC V on (V.BDCODEMP = PRO.BDCODEMP and V.BDCODPROD = cast(PRO.BDCODPROD as varchar(60)))"
       " left join OKA_BASE_TTAB_NATREC NATREC on (NATREC.BDCODNATREC = coalesce(PRO.BDCODNATREC, V.BDCODNATREC))"
       " left join OKA_BASE_TTABCSTPIS cst on (cst.BDCODCSTPIS = PRO.BDCODCSTPIS)"
       " left join OKA_BASE_TTABCSTCOF csc on (csc.BDCODCSTCOF = PRO.BDCODCSTCOF)";
  // Set without the text comparison the other openers make, because a forward-only set that has
  // been walked cannot go back to its first row.
  FDaoBlocoM->CommandText(w.Texto());
}

}  // namespace escrita::contribuicoes
