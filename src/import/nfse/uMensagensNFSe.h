#pragma once
// The words of the NFS-e import for a file, a note or a line that is not the company's, or a note
// left out of the run's period: each text written once, here, for every reader and manager that
// tells it.

#include <string>

namespace escrita {

// A file left out before its notes are read, none of them naming the company: "O arquivo <entrada>
// não pertence a empresa selecionada!" (without an entry when the caller names none).
inline std::string MsgArquivoNaoPertenceNFSe(const std::string& prEntrada = std::string()) {
  return "O arquivo " + (prEntrada.empty() ? std::string() : prEntrada + " ") + "não pertence a empresa selecionada!";
}

// A file whose notes name another company, found while it is read: "O arquivo '<nome>' não
// pertence a esta empresa!", then the details the reader gives (lines that begin with "\r"); the
// file unnamed when the reader has no name for it.
inline std::string MsgArquivoLidoNaoPertenceNFSe(const std::string& prArquivo, const std::string& prDetalhes = std::string()) {
  return (prArquivo.empty() ? std::string("O arquivo") : "O arquivo '" + prArquivo + "'") + " não pertence a esta empresa!" +
         prDetalhes;
}

// A file that is another company's, with why: "O arquivo <entrada> não pertence a esta empresa" and
// the reason as the reader words it (" (CNPJ ...): nenhuma nota cita ...").
inline std::string MsgArquivoNaoPertencePorqueNFSe(const std::string& prEntrada, const std::string& prMotivo) {
  return "O arquivo " + prEntrada + " não pertence a esta empresa" + prMotivo;
}

// A part of a file (a line, a record, a document of a number) that is another company's: "<parte>
// não pertence a esta empresa!" and the details the reader gives.
inline std::string MsgParteNaoPertenceNFSe(const std::string& prParte, const std::string& prDetalhes = std::string()) {
  return prParte + " não pertence a esta empresa!" + prDetalhes;
}

// The file the user chose is another company's: "O arquivo selecionado não pertence a esta
// empresa!" and the details (the company the file names).
inline std::string MsgArquivoSelecionadoNaoPertenceNFSe(const std::string& prDetalhes = std::string()) {
  return MsgParteNaoPertenceNFSe("O arquivo selecionado", prDetalhes);
}

// A file of a kind of service (1 issued, 2 taken, any other both) left out: the words after its name.
inline std::string MsgServicosNaoPertenceNFSe(int prTipoServico) {
  return prTipoServico == 1   ? "Arquivo de serviços emitidos não pertence a empresa."
         : prTipoServico == 2 ? "Arquivo de serviços tomados não pertence a empresa."
                              : "Arquivo não pertence a empresa.";
}

// A capture-service document that is another company's.
inline std::string MsgDocumentoCapturadoNaoPertenceNFSe() { return "Arquivo não pertence a empresa!"; }

// Every file the user chose is another company's.
inline std::string MsgArquivosNaoPertencemNFSe() { return "Os arquivos selecionados não pertencem a esta empresa!"; }

// A document of another company among the company's: "O documento \"<número>\" não pertence a esta
// empresa!".
inline std::string MsgDocumentoNaoPertenceNFSe(const std::string& prNumero) {
  return "O documento \"" + prNumero + "\" não pertence a esta empresa!";
}

// A document of another company by its number, as the IPM text tells it: "Documento \"<número>\":
// Não pertence a empresa.".
inline std::string MsgDocumentoNumeroNaoPertenceNFSe(const std::string& prNumero) {
  return "Documento \"" + prNumero + "\": Não pertence a empresa.";
}

// The same document outside the run's period: "Documento \"<número>\": Fora do período informado.".
inline std::string MsgDocumentoForaDoPeriodoNFSe(const std::string& prNumero) {
  return "Documento \"" + prNumero + "\": Fora do período informado.";
}

// A note issued outside the run's dates (the date as dd/mm/yyyy, or as the file wrote it):
// "Nota número: <número>, Data emissão: <data> - Data de emissão fora do filtro informado.".
inline std::string MsgNotaForaDoFiltroNFSe(const std::string& prNumero, const std::string& prData) {
  return "Nota número: " + prNumero + ", Data emissão: " + prData + " - Data de emissão fora do filtro informado.";
}

// A note the company has stored already, told by both writing roads: "Nota número: <número>, Data
// emissão: <data> - Nota não importada: já lançada na empresa.".
inline std::string MsgNotaJaLancadaNFSe(const std::string& prNumero, const std::string& prData) {
  return "Nota número: " + prNumero + ", Data emissão: " + prData + " - Nota não importada: já lançada na empresa.";
}

}  // namespace escrita
